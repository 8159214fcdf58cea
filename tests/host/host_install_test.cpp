// A host built from nothing but the installed header and library.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

namespace {

// Runs a shell command and gathers its output and error text together. The result is -1 when no
// pipe opens, otherwise the wait status from pclose, so an exit code of 1 arrives as 256 on Linux
// and success is 0.
int run(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  return pclose(pipe);
}

TEST(InstalledHeader, TinyHostLoadsTheEngineAndPlaysAMove) {
  std::filesystem::path prefix =
      std::filesystem::temp_directory_path() / ("zemrak-install-" + std::to_string(getpid()));
  std::filesystem::remove_all(prefix);
  // Removal sits in a destructor because a failed ASSERT returns from the test at once.
  struct Cleanup {
    std::filesystem::path path;
    ~Cleanup() { std::filesystem::remove_all(path); }
  } cleanup{prefix};
  std::string out;
  ASSERT_EQ(run("cmake --install " ZEMRAK_BUILD_DIR " --prefix " + prefix.string(), out), 0) << out;
  ASSERT_TRUE(std::filesystem::exists(prefix / "include/zemrak/engine_plugin.h"));
  ASSERT_TRUE(std::filesystem::exists(prefix / "include/zemrak/host_window.h"));
  std::string program = (prefix / "tiny_host").string();
  // The include path names the installed copy, and -Werror turns a mere warning in its header into
  // a failure.
  ASSERT_EQ(run(std::string(ZEMRAK_CXX) +
                    " " ZEMRAK_TINY_HOST_FLAGS " -std=c++20 -Wall -Wextra -Werror -I" +
                    (prefix / "include").string() + " " ZEMRAK_TEST_DATA "/tiny_host.cpp -o " +
                    program + " -ldl -pthread",
                out),
            0)
      << out;
  // Settings and state go below the prefix, apart from the user's own, and vanish with it.
  std::string env = "env XDG_CONFIG_HOME=" + (prefix / "config").string() +
                    " XDG_STATE_HOME=" + (prefix / "state").string() + " ";
  ASSERT_EQ(run(env + program + " " + (prefix / "lib/libzemrak.so").string(), out), 0) << out;
  EXPECT_TRUE(std::regex_search(out, std::regex("engine Zemrak 2.1 replied [a-h][1-8][a-h][1-8]")))
      << out;
}

}  // namespace
