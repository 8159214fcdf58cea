// The console engine with several search threads and several best lines,
// through pipes as a GUI talks to it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "board/fen.h"
#include "board/movegen.h"
#include "board/tables_init.h"
#include "engine/protocol.h"
#include "play_session.h"
#include "support/child_process.h"

namespace {

const std::string ZEMRAK = std::string(ZEMRAK_BIN_DIR) + "/zemrak";

// The word after a whole word of the line ("" when there is none).
std::string word_after(const std::string& line, const std::string& key) {
  const std::string padded = " " + line + " ";
  const std::size_t at = padded.find(" " + key + " ");
  if (at == std::string::npos) return "";
  const std::size_t start = at + key.size() + 2;
  const std::size_t end = padded.find_first_of(" \n", start);
  return padded.substr(start, end - start);
}

bool legal_at_start(const std::string& text) {
  static bool tables = (board_tables_init(), true);
  (void)tables;
  Board board;
  board_from_fen(board, STARTPOS_FEN);
  MoveList list;
  gen_legal(list, board);
  const Move m = move_parse(text.c_str(), board);
  return m != MOVE_NONE && list_contains(list, m);
}

// An engine with four search threads, ready, no book.
void start_four(PlaySession& engine) {
  engine.send("setoption name Threads value 4");
  engine.send("setoption name OwnBook value false");
  engine.send("isready");
  ASSERT_EQ(engine.wait_for("readyok"), "readyok");
}

TEST(PlayThreads, StopPonderhitAndIsreadyActAsWithOneThread) {
  PlaySession engine;
  start_four(engine);
  engine.send("position startpos");
  engine.send("go infinite");
  ASSERT_FALSE(engine.wait_for("info depth 5").empty());
  engine.send("isready");
  EXPECT_EQ(engine.wait_for("readyok", 10), "readyok");
  engine.send("stop");
  const std::string line = engine.wait_for("bestmove ", 10);
  EXPECT_TRUE(legal_at_start(word_after(line, "bestmove"))) << line;

  engine.send("setoption name Ponder value true");
  engine.send("go ponder wtime 10000 btime 10000");
  ASSERT_FALSE(engine.wait_for("info depth 4").empty());
  engine.drain(0.3);
  EXPECT_EQ(engine.count("bestmove"), 1);  // pondering ignores the clock
  engine.send("ponderhit");
  EXPECT_TRUE(legal_at_start(word_after(engine.wait_for("bestmove ", 20), "bestmove")));

  engine.send("go movetime 300");
  EXPECT_TRUE(legal_at_start(word_after(engine.wait_for("bestmove ", 20), "bestmove")));
  engine.drain(0.3);
  EXPECT_EQ(engine.count("bestmove"), 3);  // one answer for each "go"
}

TEST(PlayThreads, QuitAndTheEndOfInputActAsWithOneThread) {
  PlaySession engine;
  start_four(engine);
  engine.send("position startpos");
  engine.send("go infinite");
  ASSERT_FALSE(engine.wait_for("info depth 4").empty());
  engine.send("quit");
  EXPECT_EQ(engine.exit_code(5), 0);
  EXPECT_EQ(engine.count("bestmove"), 0);

  const ChildResult r =
      run_program({ZEMRAK}, "setoption name Threads value 4\nposition startpos\ngo infinite\n");
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("\nbestmove "), std::string::npos) << r.out;
}

// A node limit counts the nodes of every thread; each may pass it by the few
// root nodes it counts without a check.
TEST(PlayThreads, ANodeLimitCountsEveryThread) {
  struct Case {
    const char* go;
    long long min_nodes, max_nodes;
  } cases[] = {
      {"go nodes 20000", 20000, 20100},
      {"go nodes 777", 777, 877},
      {"go nodes 300000", 300000, 300100},
      {"go movetime 300 nodes 5000", 5000, 5100},
      {"go nodes 0", 0, 100},
  };
  for (const Case& c : cases) {
    const ChildResult r = run_program(
        {ZEMRAK},
        std::string("setoption name Threads value 4\nsetoption name OwnBook value false\n"
                    "position startpos\n") +
            c.go + "\n",
        {"bestmove "});
    ASSERT_EQ(r.code, 0);
    // The closing statistics: the "info time" line two before "bestmove".
    const std::size_t best = r.out.find("\nbestmove ");
    ASSERT_NE(best, std::string::npos) << r.out;
    const std::size_t stats = r.out.rfind("\ninfo time ", best);
    ASSERT_NE(stats, std::string::npos);
    const long long nodes = std::atoll(word_after(r.out.substr(stats + 1), "nodes").c_str());
    EXPECT_GE(nodes, c.min_nodes) << c.go;
    EXPECT_LE(nodes, c.max_nodes) << c.go;
  }
}

// The threads exist between searches: the process shows them. A value out of
// the range counts as its nearest end; a "setoption" during a search is
// dropped, as every one is.
TEST(PlayThreads, ThreadsOutOfRangeCountAsTheNearestEnd) {
  PlaySession engine;
  engine.send("isready");
  ASSERT_EQ(engine.wait_for("readyok"), "readyok");
  const int base = engine.threads();
  ASSERT_GT(base, 0);
  struct Case {
    const char* value;
    int helpers;
  } cases[] = {{"4", 3}, {"0", 0}, {"100", 63}, {"-5", 0}, {"64", 63}, {"three", 0}, {"2", 1}};
  for (const Case& c : cases) {
    engine.send(std::string("setoption name Threads value ") + c.value);
    engine.send("isready");
    ASSERT_EQ(engine.wait_for("readyok"), "readyok");
    EXPECT_EQ(engine.threads(), base + c.helpers) << c.value;
  }
  engine.send("position startpos");
  engine.send("go infinite");
  ASSERT_FALSE(engine.wait_for("info depth 3").empty());
  engine.send("setoption name Threads value 6");
  engine.send("stop");
  ASSERT_FALSE(engine.wait_for("bestmove ", 10).empty());
  EXPECT_EQ(engine.threads(), base + 1);
}

// Lines with their rank, the best move from the first; the count held to
// 1..64 and to the moves there are.
TEST(PlayThreads, MultiPvLinesAndItsRange) {
  // 218 legal moves: room for more lines than the range allows.
  const std::string crowded = "position fen 3Q4/1Q4Q1/4Q3/2Q4R/Q4Q2/3Q4/1Q4Rp/1K1BBNNk w - - 0 1\n";
  struct Case {
    std::string setup;
    int lines_at_depth_2;
  } cases[] = {
      {"setoption name MultiPV value 3\nposition startpos\n", 3},
      {"setoption name MultiPV value 100\nposition startpos\n", 20},
      {"setoption name MultiPV value 100\n" + crowded, 64},
      {"setoption name MultiPV value 0\nposition startpos\n", 0},
      {"setoption name MultiPV value 3\nsetoption name Threads value 3\nposition startpos\n", 3},
  };
  for (const Case& c : cases) {
    const ChildResult r =
        run_program({ZEMRAK}, "setoption name OwnBook value false\n" + c.setup + "go depth 2\n");
    ASSERT_EQ(r.code, 0);
    std::vector<std::string> ranked;
    std::string one_line;
    std::size_t at = 0;
    for (std::size_t end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1) {
      const std::string line = r.out.substr(at, end - at);
      if (line.rfind("info depth 2 seldepth ", 0) != 0 || line.find(" pv ") == std::string::npos)
        continue;
      if (line.find(" multipv ") != std::string::npos)
        ranked.push_back(line);
      else
        one_line = line;
    }
    EXPECT_EQ(ranked.size(), static_cast<std::size_t>(c.lines_at_depth_2)) << c.setup;
    const std::size_t bestmove = r.out.find("bestmove ");
    ASSERT_NE(bestmove, std::string::npos);
    const std::string best = word_after(r.out.substr(bestmove), "bestmove");
    if (ranked.empty()) {
      EXPECT_EQ(word_after(one_line, "pv"), best) << r.out;  // one line, as always
      continue;
    }
    for (std::size_t i = 0; i < ranked.size(); ++i)
      EXPECT_EQ(word_after(ranked[i], "multipv"), std::to_string(i + 1)) << ranked[i];
    EXPECT_NE(ranked[0].find(" multipv 1 score "), std::string::npos) << ranked[0];
    EXPECT_EQ(word_after(ranked[0], "pv"), best);
  }
}

}  // namespace
