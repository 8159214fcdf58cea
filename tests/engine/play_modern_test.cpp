// The modern mode through the engine: on a long clock, a proven mate and a
// single legal reply are played at once, not after the time planned for a move.
#include <gtest/gtest.h>

#include <string>

#include "engine_run.h"

namespace {

// The last completed depth of the search and its best move.
struct Answer {
  int depth = 0;
  std::string bestmove;
};

Answer play_on_long_clock(const char* fen) {
  const EngineRun run =
      run_engine({"setoption name OwnBook value false", "setoption name Modern Search value true",
                  std::string("position fen ") + fen, "go wtime 1500000 btime 1500000"});
  Answer a;
  for (const std::string& line : run.lines) {
    if (line.rfind("info depth ", 0) == 0 && line.find(" seldepth ") != std::string::npos)
      a.depth = std::stoi(line.substr(11));
    if (line.rfind("bestmove ", 0) == 0) a.bestmove = line.substr(9, line.find(' ', 9) - 9);
  }
  return a;
}

TEST(PlayModern, AProvenMateAndASingleReplyArePlayedAtOnce) {
  // 25 minutes would plan about 30 s for a move: ending after a few plies is
  // the rule at work, whatever the machine's speed.
  const Answer mate = play_on_long_clock("6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1");
  EXPECT_EQ(mate.bestmove, "d1d8");
  EXPECT_GE(mate.depth, 3);
  EXPECT_LE(mate.depth, 4);
  const Answer single = play_on_long_clock("k7/8/8/8/8/8/1q6/K7 w - - 0 1");
  EXPECT_EQ(single.bestmove, "a1b2");
  EXPECT_LE(single.depth, 4);
}

}  // namespace
