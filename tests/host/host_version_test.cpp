// Both programs answer --version with the one version the build defines.
#include <gtest/gtest.h>

#include <string>

#include "support/child_process.h"

namespace {

TEST(Version, BothProgramsPrintTheBuildsVersionLine) {
  const std::string expected = "Zemrak 2.1 (build " ZEMRAK_PROJECT_VERSION ")\n";
  for (const char* program : {ZEMRAK_BIN_DIR "/zemrak", ZEMRAK_BIN_DIR "/zemrak-host"}) {
    // Input that would start the engine or the host proves they did not.
    ChildResult r = run_program({program, "--version"}, "uci\nquit\n");
    EXPECT_EQ(r.code, 0) << program << "\n" << r.err;
    EXPECT_EQ(r.out, expected) << program;
    EXPECT_EQ(r.err, "") << program;
  }
}

}  // namespace
