// The limited engine ("UCI_LimitStrength") as a GUI sees it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "tests/engine/engine_run.h"

namespace {

using Lines = std::vector<std::string>;

Lines limited(int elo, const std::string& position, const std::string& go,
              const std::string& threads = "1") {
  return run_engine({"setoption name Threads value " + threads,
                     "setoption name UCI_LimitStrength value true",
                     "setoption name UCI_Elo value " + std::to_string(elo),
                     "setoption name OwnBook value false", position, go})
      .lines;
}

// The words after "pv" of the only best line, and the bestmove line's words.
void best_line_and_answer(const Lines& lines, std::string& pv, std::string& answer) {
  int best_lines = 0;
  for (const std::string& line : lines) {
    if (line.rfind("info depth ", 0) == 0 && line.find(" pv ") != std::string::npos) {
      ++best_lines;
      pv = line.substr(line.find(" pv ") + 4);
    }
    if (line.rfind("bestmove ", 0) == 0) answer = line.substr(9);
  }
  EXPECT_EQ(best_lines, 1) << "only the chosen line is shown";
}

TEST(PlayStrength, ReportsTheChosenLineAndPondersOnIt) {
  setenv("ZEMRAK_SEED", "7", 1);
  for (int elo : {1000, 1700, 2300}) {
    const Lines lines = limited(elo, "position startpos moves e2e4 e7e5 g1f3", "go depth 30");
    std::string pv, answer;
    best_line_and_answer(lines, pv, answer);
    ASSERT_GE(pv.size(), 4u) << elo;
    // "bestmove M ponder P" is the line's first two moves.
    const std::string two = pv.substr(0, pv.find(' ', 5));
    EXPECT_EQ(answer, pv.find(' ') == std::string::npos
                          ? pv
                          : two.substr(0, 4) + " ponder " + two.substr(5))
        << elo;
    std::string pv_again, answer_again;
    best_line_and_answer(limited(elo, "position startpos moves e2e4 e7e5 g1f3", "go depth 30", "4"),
                         pv_again, answer_again);
    // Deterministic where the level's depth ends the search, not the clock,
    // and on one thread whatever "Threads" says.
    EXPECT_EQ(pv_again, pv) << "the same seed plays the same";
    EXPECT_EQ(answer_again, answer);
  }
  unsetenv("ZEMRAK_SEED");
}

TEST(PlayStrength, TheWeakestLevelStillTakesAMateAndAPiece) {
  const std::pair<const char*, const char*> cases[] = {
      {"position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "a1a8"},  // mate in one
      {"position fen 4k3/8/8/3q4/8/4N3/8/4K3 w - - 0 1", "e3d5"},  // a queen for free
  };
  for (int seed = 1; seed <= 5; ++seed) {
    setenv("ZEMRAK_SEED", std::to_string(seed).c_str(), 1);
    for (const auto& [position, move] : cases) {
      std::string pv, answer;
      best_line_and_answer(limited(1000, position, "go wtime 5000 btime 5000"), pv, answer);
      EXPECT_EQ(answer.substr(0, 4), move) << position << " seed " << seed;
    }
  }
  unsetenv("ZEMRAK_SEED");
}

// A ponder search of a limited engine ends at the level's depth and holds its
// move until "ponderhit"; its depth stays that of the level.
TEST(PlayStrength, PonderSearchKeepsTheLevelsDepth) {
  const EngineRun run =
      run_engine({"setoption name UCI_LimitStrength value true",
                  "setoption name UCI_Elo value 1000", "setoption name OwnBook value false",
                  "setoption name Ponder value true", "position startpos moves e2e4",
                  "go ponder wtime 5000 btime 5000", "isready", "ponderhit", "quit"});
  int ready = -1, best = -1;
  for (int i = 0; i < int(run.lines.size()); ++i) {
    if (run.lines[i] == "readyok") ready = i;
    if (run.lines[i].rfind("bestmove ", 0) == 0) best = i;
    if (run.lines[i].rfind("info depth ", 0) == 0) {
      EXPECT_LE(std::stoi(run.lines[i].substr(11)), 2) << run.lines[i];
    }
  }
  EXPECT_GE(best, 0);
  EXPECT_LT(ready, best) << "held until ponderhit";
}

}  // namespace
