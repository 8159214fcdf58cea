// The bench node total is the search's signature: it changes only when the
// search or the evaluation changes. Update it deliberately with such a change
// (and the figure in the README), never to make an accidental change pass.
#include <gtest/gtest.h>

#include <string>

#include "support/child_process.h"

namespace {

constexpr const char* BENCH_SIGNATURE_DEPTH_4 = "286633 nodes ";

TEST(BenchSignature, NodeTotalAtDepthFour) {
  const ChildResult r = run_program({std::string(ZEMRAK_BIN_DIR) + "/zemrak", "bench", "4"}, "");
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_FALSE(r.out.empty());
  const std::size_t last = r.out.rfind('\n', r.out.size() - 2);
  const std::string last_line = r.out.substr(last == std::string::npos ? 0 : last + 1);
  EXPECT_EQ(last_line.rfind(BENCH_SIGNATURE_DEPTH_4, 0), 0u) << last_line;
  EXPECT_NE(last_line.find(" nps\n"), std::string::npos) << last_line;
  // The positions' mates show as mates, as on the UCI lines, never as raw values.
  EXPECT_NE(r.out.find("bestmove d1d8   score  mate 1  nodes"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("score  299"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("score -299"), std::string::npos) << r.out;
}

}  // namespace
