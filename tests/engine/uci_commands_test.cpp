// The console engine's commands as GUIs and match tools use them: node limits,
// searchmoves, bare "go", lines with extra blanks, unknown and new options,
// and the limits and "stop" acting at any point of a search.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "play_session.h"
#include "support/child_process.h"

namespace {

const std::string ZEMRAK = std::string(ZEMRAK_BIN_DIR) + "/zemrak";
// A position so full of captures and checks that its first iteration alone
// takes millions of nodes.
const std::string CROWDED =
    "position fen 4R1n1/1pP5/P1kppN2/p2b1N1n/8/QNPKb2r/qbPb1p1b/BQ2B1NN w - - 5 4 moves f5g3";

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool starts_with(const std::string& line, const std::string& prefix) {
  return line.compare(0, prefix.size(), prefix) == 0;
}

std::string word_after(const std::string& line, const std::string& key) {
  const std::size_t at = line.find(key + " ");
  if (at == std::string::npos) return "";
  const std::size_t start = at + key.size() + 1;
  return line.substr(start, line.find(' ', start) - start);
}

// What one conversation printed: the best moves, the node count of each
// search's closing statistics, the "info string" texts and the first moves
// of the best lines.
struct Conversation {
  std::vector<std::string> lines, best_moves, notes;
  std::vector<long long> nodes;
  std::set<std::string> pv_moves;

  explicit Conversation(const std::string& out) : lines(lines_of(out)) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      if (starts_with(line, "bestmove ")) best_moves.push_back(word_after(line, "bestmove"));
      if (starts_with(line, "info string ")) notes.push_back(line.substr(12));
      if (starts_with(line, "info time ") && i + 2 < lines.size() &&
          starts_with(lines[i + 2], "bestmove "))
        nodes.push_back(std::atoll(word_after(line, "nodes").c_str()));
      if (line.find(" pv ") != std::string::npos) pv_moves.insert(word_after(line, "pv"));
    }
  }
  bool has(const std::string& prefix) const {
    for (const std::string& line : lines)
      if (starts_with(line, prefix)) return true;
    return false;
  }
};

int count_gos(const std::string& input) {
  int gos = 0;
  for (const std::string& line : lines_of(input)) {
    const std::size_t at = line.find_first_not_of(" \t");
    gos += at != std::string::npos && line.compare(at, 2, "go") == 0;
  }
  return gos;
}

// The input stays open until every "go" has its answer: at the end of input
// a search stops at once.
Conversation converse(const std::string& input) {
  const ChildResult r = run_program({ZEMRAK}, "setoption name OwnBook value false\n" + input + "\n",
                                    {"bestmove ", count_gos(input)});
  EXPECT_EQ(r.code, 0) << input;
  EXPECT_EQ(r.err, "") << input;
  return Conversation(r.out);
}

// The lines one at a time, as a GUI sends them: after a "go", the next line
// waits for its best move.
Conversation converse_in_turn(const std::vector<std::string>& input) {
  PlaySession engine;
  engine.send("setoption name OwnBook value false");
  for (const std::string& line : input) {
    engine.send(line);
    if (starts_with(line, "go")) {
      EXPECT_NE(engine.wait_for("bestmove "), "") << line;
    }
  }
  engine.send("isready");
  EXPECT_EQ(engine.wait_for("readyok"), "readyok");
  std::string out;
  for (const std::string& line : engine.lines) out += line + "\n";
  return Conversation(out);
}

// One "go" (or several) and what must come of it: one best move per "go",
// from a set when one is given, the closing node count within bounds, lines
// that must and must not be there.
struct GoCase {
  std::string input;
  const char* allowed;  // best moves, separated by spaces; "" for any
  long long min_nodes, max_nodes;
  const char* must;      // a line prefix that must appear, or ""
  const char* must_not;  // one that must not, or ""
};

TEST(UciCommands, GoLimitsAndSearchmoves) {
  constexpr long long ANY = 1LL << 60;
  const GoCase cases[] = {
      // Node limits, alone and with the other limits: the first one reached ends.
      {"position startpos\ngo nodes 20000", "", 20000, 20001, "", ""},
      {"position startpos\ngo nodes 777", "", 777, 778, "", ""},
      {"position startpos\ngo movetime 300 nodes 5000", "", 5000, 5001, "", ""},
      {"position startpos\ngo depth 30 nodes 3000", "", 3000, 3001, "", ""},
      {"position startpos\ngo depth 3 nodes 10000000", "", 1, 100000, "info depth 3 seldepth",
       "info depth 4"},
      {"position startpos\ngo movetime 20 nodes 100000000000", "", 1, 99999999999, "", ""},
      {"position startpos\ngo nodes 0 mate 1000", "", 0, 5, "", "info depth 2"},
      // Limits and "stop" in the first iteration of a crowded position.
      {CROWDED + "\ngo nodes 5000", "", 5000, 5001, "", "info depth 2"},
      {CROWDED + "\ngo movetime 4", "", 1, ANY, "", ""},
      {CROWDED + "\ngo infinite\nstop", "", 1, ANY, "", ""},
      // searchmoves: the root moves are those of the list that are legal here.
      {"position startpos\ngo depth 6 searchmoves a2a3 h2h3", "a2a3 h2h3", 1, ANY,
       "info depth 6 seldepth", "info depth 7"},
      {"position startpos\ngo searchmoves h2h3 a2a3 depth 4", "a2a3 h2h3", 1, ANY,
       "info depth 4 seldepth", ""},
      {"position startpos\ngo searchmoves e2e5 b1b3 g1h3 zz depth 3", "g1h3", 1, ANY,
       "info depth 3 seldepth", ""},
      // One move is searched as deep as asked, not as a single reply.
      {"position startpos\ngo depth 7 searchmoves b2b3", "b2b3", 1, ANY, "info depth 7 seldepth",
       "info depth 8"},
      {"position startpos\ngo searchmoves g1f3 nodes 3000", "g1f3", 3000, 3001, "", ""},
      // No legal move in the list: all moves.
      {"position startpos\ngo searchmoves e2e5 x depth 3", "", 1, ANY, "info depth 3 seldepth", ""},
      // The book answers only with a move of the list.
      {"setoption name OwnBook value true\nposition startpos\ngo searchmoves a2a4 depth 2", "a2a4",
       1, ANY, "info depth 2 seldepth", ""},
      // A bare "go" searches until "stop", also with blanks around it.
      {"position startpos\ngo\nstop", "", 1, ANY, "", ""},
      {"position startpos\n go \t\nisready\nstop", "", 1, ANY, "readyok", ""},
      {"position startpos moves e2e4\n\tgo   depth\t2 ", "", 1, ANY, "info depth 2 seldepth",
       "info depth 3"},
  };
  for (const GoCase& c : cases) {
    const Conversation run = converse(c.input);
    const std::size_t gos = count_gos(c.input);
    ASSERT_EQ(run.best_moves.size(), gos) << c.input;
    ASSERT_EQ(run.nodes.size(), gos) << c.input;
    for (std::size_t i = 0; i < gos; ++i) {
      EXPECT_NE(run.best_moves[i], "(none)") << c.input;
      EXPECT_GE(run.nodes[i], c.min_nodes) << c.input;
      EXPECT_LE(run.nodes[i], c.max_nodes) << c.input;
      if (*c.allowed != '\0') {
        const std::string allowed = std::string(" ") + c.allowed + " ";
        EXPECT_NE(allowed.find(" " + run.best_moves[i] + " "), std::string::npos) << c.input;
        for (const std::string& first : run.pv_moves)
          EXPECT_NE(allowed.find(" " + first + " "), std::string::npos) << c.input << ": " << first;
      }
    }
    if (*c.must != '\0') {
      EXPECT_TRUE(run.has(c.must)) << c.input;
    }
    if (*c.must_not != '\0') {
      EXPECT_FALSE(run.has(c.must_not)) << c.input;
    }
  }
}

// Without a legal move the answer is "(none)", and a node limit holds there
// too: one node, the root, for any limit.
TEST(UciCommands, ANodeLimitHoldsWithoutALegalMove) {
  const std::string mate = "position startpos moves f2f3 e7e5 g2g4 d8h4\n";
  const std::string stalemate = "position fen k7/8/1Q6/8/8/8/8/2K5 b - - 0 1\n";
  for (const std::string& input : {mate + "go nodes 1", stalemate + "go nodes 3",
                                   mate + "go depth 9", stalemate + "go movetime 50"}) {
    const Conversation run = converse(input);
    ASSERT_EQ(run.nodes.size(), 1u) << input;
    EXPECT_EQ(run.nodes[0], 1) << input;
    EXPECT_EQ(run.best_moves, std::vector<std::string>{"(none)"}) << input;
  }
}

// The node count of the first search's best line at depth 5.
long long depth_5_nodes(const Conversation& run, int search) {
  int seen = 0;
  for (const std::string& line : run.lines)
    if (starts_with(line, "info depth 5 seldepth") && line.find(" pv ") == std::string::npos &&
        seen++ == search)
      return std::atoll(word_after(line, "nodes").c_str());
  return -1;
}

struct OptionCase {
  std::string input;
  std::vector<std::string> notes;  // the "info string" texts, in order
  const char* must;                // a line prefix that must appear, or ""
};

TEST(UciCommands, UnknownAndNewOptions) {
  const OptionCase cases[] = {
      {"setoption name Hashh value 32\nsetoption name Foo  Bar\tvalue 1\n"
       "setoption name Hash value 32\nsetoption name Clear Hash\n"
       "setoption name clear hash value x\nsetoption name Move Overhead value 9",
       {"unknown option Hashh", "unknown option Foo Bar"},
       ""},
      // Move Overhead is announced after the options before it, with its
      // current value (held to 0..5000 where it is read).
      {"setoption name Move Overhead value 250\nuci",
       {},
       "option name Move Overhead type spin default 250 min 0 max 5000"},
      {"uci", {}, "option name Clear Hash type button"},
  };
  for (const OptionCase& c : cases) {
    const Conversation run = converse(c.input);
    EXPECT_EQ(run.notes, c.notes) << c.input;
    if (*c.must != '\0') {
      EXPECT_TRUE(run.has(c.must)) << c.input;
    }
  }
}

// "Clear Hash" between two searches makes the second one search as the
// first did; without it the second finds the first's table entries.
TEST(UciCommands, ClearHashEmptiesTheTables) {
  const std::string position = "position startpos moves e2e4 e7e5", go = "go depth 5";
  const Conversation cleared =
      converse_in_turn({position, go, "setoption name Clear Hash", position, go});
  const Conversation kept = converse_in_turn({position, go, position, go});
  ASSERT_EQ(cleared.best_moves.size(), 2u);
  EXPECT_GT(depth_5_nodes(cleared, 0), 0);
  EXPECT_EQ(depth_5_nodes(cleared, 1), depth_5_nodes(cleared, 0));
  EXPECT_LT(depth_5_nodes(kept, 1), depth_5_nodes(kept, 0));
  // Pressed before the tables exist, it is accepted and does nothing.
  EXPECT_TRUE(converse("setoption name Clear Hash\n" + position + "\n" + go).notes.empty());
}

// The own clock less the overhead, never below 0, goes into the time rules; a
// clock that leaves nothing ends the search at its first check. movetime is
// kept whatever the overhead.
TEST(UciCommands, MoveOverheadComesOffTheOwnClock) {
  struct Case {
    const char* overhead;
    const char* go;
    long long max_nodes;
  } cases[] = {
      {"5000", "go wtime 5500 btime 5500 depth 12", 1001},
      {"99999", "go wtime 5500 btime 5500 depth 12", 1001},  // 5000
      {"-3000", "go wtime 1000 btime 1000 depth 12", 1001},  // 0: nothing added
      {"5000", "go movetime 20000 depth 5", 1LL << 60},
  };
  for (const Case& c : cases) {
    const Conversation run = converse(std::string("setoption name Move Overhead value ") +
                                      c.overhead + "\nposition startpos\n" + c.go);
    ASSERT_EQ(run.nodes.size(), 1u) << c.go;
    EXPECT_LE(run.nodes[0], c.max_nodes) << c.overhead << " " << c.go;
  }
  // With the same clock and no overhead the search gets to its depth.
  EXPECT_TRUE(
      converse("position startpos\ngo wtime 5500 btime 5500 depth 5").has("info depth 5 seldepth"));
  EXPECT_TRUE(converse("setoption name Move Overhead value 5000\nposition startpos\n"
                       "go movetime 20000 depth 5")
                  .has("info depth 5 seldepth"));
}

// A GUI's "stop" ends a search in its first iteration, which in this
// position takes millions of nodes, with one best move; so do a short time
// limit and a node limit that only "stop" could end before.
TEST(UciCommands, StopAndLimitsActInTheFirstIteration) {
  PlaySession engine;
  engine.send("setoption name OwnBook value false");
  engine.send(CROWDED);
  engine.send("go movetime 4");
  EXPECT_NE(engine.wait_for("bestmove "), "");
  engine.send("go infinite");
  ASSERT_NE(engine.wait_for("info depth 1"), "");
  engine.send("stop");
  EXPECT_NE(engine.wait_for("bestmove "), "");
  engine.send("position startpos");
  engine.send("go nodes 0 mate 1000");
  EXPECT_NE(engine.wait_for("bestmove "), "");
  engine.send("stop");
  engine.send("isready");
  EXPECT_EQ(engine.wait_for("readyok"), "readyok");
  EXPECT_EQ(engine.count("bestmove "), 3);
  EXPECT_EQ(engine.count("info depth 2"), 0);
}

}  // namespace
