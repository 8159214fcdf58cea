// The limited engine ("UCI_LimitStrength") as a GUI sees it.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "search/strength.h"
#include "tests/engine/engine_run.h"
#include "tests/engine/play_session.h"

namespace {

using Lines = std::vector<std::string>;

Lines limited(int elo, const std::string& position, const std::string& go,
              const std::string& threads = "1") {
  return run_engine_answered({"setoption name Threads value " + threads,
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

// With MultiPV 1 the chosen line carries no rank, as without a level, also
// when "stop" ends the search at once.
TEST(PlayStrength, TheChosenLineHasNoRank) {
  const EngineRun run = run_engine({"setoption name UCI_LimitStrength value true",
                                    "setoption name OwnBook value false", "position startpos",
                                    "go depth 1000", "stop", "go", "stop"});
  int best_lines = 0, answers = 0;
  for (const std::string& line : run.lines) {
    if (line.rfind("info depth ", 0) == 0 && line.find(" pv ") != std::string::npos) {
      ++best_lines;
      EXPECT_EQ(line.find(" multipv "), std::string::npos) << line;
    }
    answers += line.rfind("bestmove ", 0) == 0;
  }
  EXPECT_EQ(best_lines, 2);
  EXPECT_EQ(answers, 2);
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

// The nodes of the one best line a limited search shows.
long long shown_nodes(const Lines& lines) {
  for (const std::string& line : lines)
    if (line.rfind("info depth ", 0) == 0 && line.find(" pv ") != std::string::npos)
      return std::stoll(line.substr(line.find(" nodes ") + 7));
  return -1;
}

// A long clock: only the level's nodes and depth end its search, the top
// level's too, whose depth lies beyond what its nodes reach.
TEST(PlayStrength, EveryLevelKeepsToItsNodeBudget) {
  const char* middlegame =
      "position fen r1bq1rk1/pp2bppp/2n1pn2/2pp4/3P4/2PBPN2/PP1N1PPP/R1BQ1RK1 w - - 0 8";
  for (int elo : {1000, 1900, 2600}) {
    const long long budget = strength_level(elo).nodes;
    const long long nodes = shown_nodes(limited(elo, middlegame, "go wtime 600000 btime 600000"));
    ASSERT_GT(nodes, 0) << elo;
    EXPECT_LE(nodes, budget + budget / 50) << elo;
    if (elo == STRENGTH_ELO_MAX) {
      EXPECT_GE(nodes, budget * 9 / 10) << "the nodes end it";
    }
  }
}

// Processes that keep every core busy while they live.
class CoreLoad {
 public:
  CoreLoad() {
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    for (long i = 0; i < (cores > 0 ? cores : 1); ++i) {
      const pid_t pid = fork();
      if (pid == 0) {
        volatile bool spin = true;
        while (spin) {
        }
      }
      if (pid > 0) pids_.push_back(pid);
    }
  }
  ~CoreLoad() {
    for (pid_t pid : pids_) kill(pid, SIGKILL);
    for (pid_t pid : pids_) waitpid(pid, nullptr, 0);
  }
  CoreLoad(const CoreLoad&) = delete;
  CoreLoad& operator=(const CoreLoad&) = delete;

 private:
  std::vector<pid_t> pids_;
};

// The opening of a game between two levels, on a clock long enough that its
// guard never ends a search, also under a sanitizer on a loaded machine.
std::vector<std::string> play_opening() {
  PlaySession engine;
  engine.send("uci");
  engine.send("setoption name OwnBook value false");
  engine.send("setoption name UCI_LimitStrength value true");
  engine.send("ucinewgame");
  std::string moves;
  std::vector<std::string> played;
  for (int ply = 0; ply < 4; ++ply) {
    engine.send(std::string("setoption name UCI_Elo value ") + (ply % 2 == 0 ? "2600" : "1700"));
    engine.send("position startpos" + (moves.empty() ? "" : " moves" + moves));
    engine.send("go wtime 300000 btime 300000 winc 5000 binc 5000");
    const std::string answer = engine.wait_for("bestmove ", 120.0);
    if (answer.size() < 13) break;
    played.push_back(answer.substr(9, 4));
    moves += " " + answer.substr(9, answer.find(' ', 9) - 9);
  }
  engine.send("quit");
  return played;
}

TEST(PlayStrength, ASeededLevelPlaysTheSameUnderLoad) {
  setenv("ZEMRAK_SEED", "2027", 1);
  const std::vector<std::string> calm = play_opening();
  std::vector<std::string> loaded;
  {
    const CoreLoad load;
    loaded = play_opening();
  }
  unsetenv("ZEMRAK_SEED");
  ASSERT_EQ(calm.size(), 4u);
  EXPECT_EQ(loaded, calm);
}

}  // namespace
