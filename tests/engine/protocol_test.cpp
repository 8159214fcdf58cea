#include "engine/protocol.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/options.h"
#include "engine_run.h"

namespace {

using Lines = std::vector<std::string>;

const Lines UCI_ANSWER = {
    "id name Zemrak 2.1",
    "id author Harvane",
    "option name Hash type spin default 16 min 4 max 1024",
    "option name Ponder type check default false",
    "option name OwnBook type check default true",
    "option name BookFile type string default book_small.bin",
    "option name NullMove Pruning type combo default Fail High var Always var Fail High var Never",
    "option name NullMove Reduction type spin default 3 min 1 max 3",
    "option name Verification Search type combo default Endgame var Always var Endgame var Never",
    "option name Verification Reduction type spin default 5 min 1 max 6",
    "option name History Pruning type check default true",
    "option name History Threshold type spin default 60 min 0 max 100",
    "option name Futility Pruning type check default false",
    "option name Futility Margin type spin default 100 min 0 max 500",
    "option name Delta Pruning type check default false",
    "option name Delta Margin type spin default 50 min 0 max 500",
    "option name Quiescence Check Plies type spin default 1 min 0 max 2",
    "option name Material type spin default 100 min 0 max 400",
    "option name Piece Activity type spin default 100 min 0 max 400",
    "option name King Safety type spin default 100 min 0 max 400",
    "option name Pawn Structure type spin default 100 min 0 max 400",
    "option name Passed Pawns type spin default 100 min 0 max 400",
    "option name Threads type spin default 1 min 1 max 64",
    "option name MultiPV type spin default 1 min 1 max 64",
    "option name Clear Hash type button",
    "option name Move Overhead type spin default 0 min 0 max 5000",
    "option name UCI_LimitStrength type check default false",
    "option name UCI_Elo type spin default 1500 min 1000 max 2600",
    "option name UCI_Chess960 type check default false",
    "option name Modern Search type check default false",
    "uciok",
};

Lines concat(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(Protocol, UciConversation) {
  EngineRun run = run_engine({"uci", "isready", "quit", "uci"});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.lines, concat(concat({BANNER}, UCI_ANSWER), {"readyok"}));
  EXPECT_TRUE(run.errors.empty());
  EXPECT_TRUE(run.engine->state.init_done);
  EXPECT_EQ(run.logged, (Lines{"uci", "isready", "quit"}));
}

TEST(Protocol, UciListsCurrentValuesAndEachRunStartsFromDefaults) {
  EngineRun run = run_engine({"setoption name hash value 64", "uci"});
  Lines expected = concat({BANNER}, UCI_ANSWER);
  expected[3] = "option name Hash type spin default 64 min 4 max 1024";
  EXPECT_EQ(run.lines, expected);
  EXPECT_EQ(run.code, 0);  // end of input

  run = run_engine({"uci"});
  EXPECT_EQ(run.lines, concat({BANNER}, UCI_ANSWER));
  EXPECT_FALSE(run.engine->state.init_done);
}

// A plug-in host may run the engine thread again and again in one process:
// each run starts afresh and releases what the run before it allocated
// (the sanitizer build reports anything left behind).
TEST(Protocol, EngineRunsAgainInTheSameProcess) {
  for (int i = 0; i < 3; ++i) {
    EngineRun run = run_engine({"setoption name Hash value 4", "isready", "ucinewgame", "quit"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.lines, (Lines{BANNER, "readyok"}));
  }
}

struct SetoptionCase {
  const char* line;
  const char* option;
  const char* value;  // after the line
};

TEST(Protocol, SetoptionSetsOneOptionOrNothingAndIsSilent) {
  const SetoptionCase cases[] = {
      {"setoption name Hash value 64", "Hash", "64"},
      {"setoption name HASH value 2", "Hash", "2"},  // stored as sent
      {"setoption name BookFile value my book.bin", "BookFile", "my book.bin"},
      {"setoption name nullmove pruning value Never", "NullMove Pruning", "Never"},
      {"setoption name BookFile value ", "BookFile", ""},
      {"setoption name BookFile value", "BookFile", ""},
      {"setoption name BookFile value  two  spaces.bin \t", "BookFile", "two  spaces.bin"},
      {"setoption name Hash value 64\r", "Hash", "64"},
      {" setoption\tname  Hash   value 64 ", "Hash", "64"},
      // malformed or unknown: nothing changes
      {"setoption name Hash", "Hash", "16"},
      {"setoption name Hash value", "Hash", "16"},  // empty: only a text may be cleared
      {"setoption value 64 name Hash", "Hash", "16"},
      {"setoption Hash 64", "Hash", "16"},
      {"setoption name Hashes value 64", "Hash", "16"},  // silent here: not the console
      {"setoptionname Hash value 64", "Hash", "16"},
      {"SETOPTION name Hash value 64", "Hash", "16"},
  };
  for (const SetoptionCase& c : cases) {
    EngineRun run = run_engine({c.line});
    EXPECT_EQ(run.code, 0) << c.line;
    EXPECT_EQ(run.lines, Lines{BANNER}) << c.line;
    EXPECT_STREQ(run.engine->options.text(Options::find(c.option)), c.value) << c.line;
  }
}

// None of these may answer, crash or hang; the engine still answers after.
TEST(Protocol, UnknownRefusedAndBadLinesAreDroppedSilently) {
  const Lines bad = {
      "",
      " \t ",
      "foo",
      "UCI",
      "goo",
      "quit now",
      "stop",
      "ponderhit",
      "ucinewgame",
      "debug on",
      "position",
      std::string("\0uci", 4),
      "\xff\xfe\x80 \xc3\xa9",
      std::string(100000, 'x'),
      "setoption " + std::string(50000, 'n') + " value 1",
  };
  EngineRun run = run_engine(concat(bad, {"isready"}));
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.lines, (Lines{BANNER, "readyok"}));
}

// Lines are trimmed and their runs of spaces and tabs count as one space.
TEST(Protocol, LinesAreTrimmedAndSplitOnRunsOfBlanks) {
  EngineRun run =
      run_engine({"isready\r", " isready", "isready \t", "\tuci ", "quit\r", "isready"});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.lines, concat({BANNER, "readyok", "readyok", "readyok"}, UCI_ANSWER));
  // The log keeps each line as it came.
  EXPECT_EQ(run.logged[2], "isready \t");
}

// The engine waits for each command and answers it at once.
TEST(Protocol, AnswersEachCommandAsItArrives) {
  TestBackend backend({}, true);
  BackendScope scope(backend);
  int code = -1;
  std::thread engine([&] { code = run_new_engine(); });
  backend.push_line("isready");
  EXPECT_TRUE(backend.wait_for_output("readyok\n", 10000));
  backend.push_line("uci");
  EXPECT_TRUE(backend.wait_for_output("uciok\n", 10000));
  backend.push_line("quit");
  engine.join();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(backend.output_lines().back(), "uciok");
}

// The lines of a "go depth 4" after one option is set, without the times.
Lines search_with(const std::string& option, const std::string& value) {
  EngineRun run = run_engine_answered({"setoption name OwnBook value false",
                                       "setoption name " + option + " value " + value,
                                       "position startpos moves e2e4 e7e5 g1f3", "go depth 4"});
  Lines kept;
  for (const std::string& line : run.lines) {
    const std::size_t nodes = line.find(" nodes ");
    if (line.rfind("info depth 4 seldepth", 0) == 0 && nodes != std::string::npos)
      kept.push_back(line.substr(nodes));
    if (line.rfind("bestmove", 0) == 0) kept.push_back(line);
  }
  return kept;
}

// Evaluation weights are read at the first "isready", "position" or "go"; a
// number beyond the announced 0..400 weighs like the nearest end.
TEST(Protocol, EvaluationWeightsBeyondTheirRangeCountAsItsEnds) {
  struct Case {
    const char* option;
    const char* value;
    const char* end;
  } cases[] = {
      {"Material", "100000000", "400"},        {"King Safety", "-100000000", "0"},
      {"Piece Activity", "2000000000", "400"}, {"Pawn Structure", "99999999", "400"},
      {"Passed Pawns", "-2000000000", "0"},
  };
  for (const Case& c : cases) {
    const Lines at_end = search_with(c.option, c.end);
    ASSERT_GE(at_end.size(), 2u) << c.option;
    EXPECT_EQ(search_with(c.option, c.value), at_end) << c.option << " " << c.value;
  }
}

// "quit" in the middle of a search ends it at once, whatever its iteration,
// and the engine without an answer; the lines after it are not read.
TEST(Protocol, QuitDuringASearchEndsItWithoutAnAnswer) {
  EngineRun run = run_engine({"setoption name OwnBook value false", "position startpos",
                              "go infinite", "isready", "quit", "isready"});
  EXPECT_EQ(run.code, 0);
  int ready = 0;
  for (const std::string& line : run.lines) {
    EXPECT_NE(line.rfind("bestmove", 0), 0u) << line;
    ready += line == "readyok";
  }
  EXPECT_EQ(ready, 1);
  EXPECT_EQ(run.logged.back(), "quit");
  EXPECT_EQ(run.engine->search->main().stack_base, nullptr);
}

TEST(Protocol, TextHelpers) {
  EXPECT_TRUE(text_equal("uci", "uci"));
  EXPECT_FALSE(text_equal("uci", "uci "));
  EXPECT_TRUE(text_has_prefix("go infinite", "go "));
  EXPECT_FALSE(text_has_prefix("go", "go "));
  EXPECT_TRUE(text_has_prefix("anything", ""));
}

}  // namespace

namespace {

// The score of the last best line of a "go depth 2", with one option set.
int score_with(const std::string& setoption) {
  const EngineRun run = run_engine(
      {setoption, "position fen 4k3/pppppppp/8/8/8/8/PPPPPPPP/Q3K3 w - - 0 1", "go depth 2"});
  int score = 0;
  for (const std::string& line : run.lines)
    if (const std::size_t at = line.find(" score cp "); at != std::string::npos)
      score = std::stoi(line.substr(at + 10));
  return score;
}

// The weights reach the searches' evaluation.
TEST(Protocol, TheWeightOptionsReachTheSearches) {
  EXPECT_GT(score_with("setoption name Material value 100"), 500);  // a queen up
  EXPECT_LT(std::abs(score_with("setoption name Material value 0")), 300);
}

}  // namespace
