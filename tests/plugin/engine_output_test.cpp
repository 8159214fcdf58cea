/*
 * Feeds literal lines of engine output to the three line parsers and compares what they extract. A
 * parser returns whether the line was complete and writes its findings through an out parameter,
 * so a refusal and a partial result can be told apart. The cases centre on incomplete lines and on
 * node counts beyond the range of an int.
 */
#include "plugin/engine_output.h"

#include <gtest/gtest.h>

namespace {

TEST(EngineOutput, BestMoveIsTheFirstWord) {
  const std::pair<const char*, const char*> cases[] = {
      {"bestmove e2e4 ponder e7e5\n", "e2e4"},
      {"bestmove e2e4\n", "e2e4"},
      {"bestmove e7e8q\n", "e7e8q"},
  };
  for (const auto& [line, move] : cases) {
    std::string word;
    ASSERT_TRUE(parse_best_move(line, word)) << line;
    EXPECT_EQ(word, move);
  }
  std::string word;
  EXPECT_FALSE(parse_best_move("info depth 3\n", word));
}

TEST(EngineOutput, InfoDepthLines) {
  struct Case {
    const char* line;
    bool complete;
    // Can be true for a line that is refused as a whole: the row without a pv still yields its
    // depth of 9.
    bool depth_found;
    // speed is nodes divided by time: 750 / 250 gives 3, 6000000000 / 3000000 gives 2000, and a
    // time of 0 gives 0 instead of a division by zero.
    int depth = 0, speed = 0, nodes = 0, time = 0;
    const char* score = "";
    const char* pv = "";
  };
  const Case cases[] = {
      {"info depth 7 seldepth 12 score cp 31 time 250 nodes 750 pv e2e4 e7e5\n", true, true, 7, 3,
       750, 250, "cp 31 ", "e2e4 e7e5"},
      {"info depth 7 seldepth 12 score cp 31 time 0 nodes 750 pv e2e4\n", true, true, 7, 0, 750, 0,
       "cp 31 ", "e2e4"},
      {"info depth 12 seldepth 20 score mate -3 upperbound time 1000 nodes 4000000 pv g1f3\n", true,
       true, 12, 4000, 4000000, 1000, "mate -3 upperbound ", "g1f3"},
      // A long analysis: the count is held at the int's top, the speed comes
      // from the full count.
      {"info depth 30 seldepth 40 score cp 12 time 3000000 nodes 6000000000 pv d2d4\n", true, true,
       30, 2000, 2147483647, 3000000, "cp 12 ", "d2d4"},
      {"info depth 8\n", false, false},
      {"info depth 9 seldepth 9 score cp 5 nodes 10\n", false, false},            // no time
      {"info depth 9 seldepth 9 score cp 5 time 10 nodes 20\n", false, true, 9},  // no pv
  };
  for (const Case& c : cases) {
    InfoDepthLine info;
    EXPECT_EQ(parse_info_depth(c.line, info), c.complete) << c.line;
    EXPECT_EQ(info.depth_found, c.depth_found) << c.line;
    if (c.depth_found) {
      EXPECT_EQ(info.depth, c.depth) << c.line;
    }
    // For a refused line the table leaves the remaining fields at their defaults, so they are not
    // compared.
    if (!c.complete) continue;
    EXPECT_EQ(info.speed, c.speed) << c.line;
    EXPECT_EQ(info.nodes, c.nodes) << c.line;
    EXPECT_EQ(info.time, c.time) << c.line;
    EXPECT_EQ(info.score, c.score) << c.line;
    EXPECT_EQ(info.pv, c.pv) << c.line;
  }
}

TEST(EngineOutput, InfoTimeLines) {
  InfoTimeLine info;
  ASSERT_TRUE(parse_info_time("info time 1200 nodes 360000 nps 300000 cpuload 1000\n", info));
  EXPECT_EQ(info.time, 1200);
  EXPECT_EQ(info.nodes, 360000);
  EXPECT_EQ(info.nps, 300000);
  ASSERT_TRUE(
      parse_info_time("info time 3000000 nodes 6000000000 nps 2000000 cpuload 1000\n", info));
  EXPECT_EQ(info.nodes, 2147483647) << "held, not wrapped";
  EXPECT_EQ(info.nps, 2000000);
  // A line that stops before nps is refused, and so is one without nodes.
  EXPECT_FALSE(parse_info_time("info time 1200 nodes 360000\n", info));
  EXPECT_FALSE(parse_info_time("info time 1200 nps 3\n", info));
}

}  // namespace
