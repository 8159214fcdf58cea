// The console program as a GUI or a script sees it: through pipes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "runtime/console_backend.h"
#include "runtime/shims.h"
#include "support/child_process.h"

namespace {

const std::string ZEMRAK = std::string(ZEMRAK_BIN_DIR) + "/zemrak";

std::size_t count_lines(const std::string& text, const std::string& prefix) {
  std::size_t n = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    if (text.compare(at, prefix.size(), prefix) == 0) ++n;
    at = end + 1;
  }
  return n;
}

TEST(ConsoleProgram, UciIsreadyQuit) {
  ChildResult r = run_program({ZEMRAK}, "uci\nisready\nquit\n");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.rfind("Zemrak 2.1 UCI by Harvane\nid name Zemrak 2.1\nid author Harvane\n", 0),
            0u);
  EXPECT_EQ(count_lines(r.out, "option name "), 28u);
  EXPECT_NE(r.out.find("option name Hash type spin default 16 min 4 max 1024\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("\noption name UCI_Chess960 type check default false\noption name Modern "
                       "Search type check default false\nuciok\nreadyok\n"),
            std::string::npos);
  EXPECT_EQ(r.out.substr(r.out.size() - 14), "uciok\nreadyok\n");
}

// CR-LF line ends, a megabyte line, NUL and non-ASCII bytes, a last line
// without its line feed: the engine answers what it understands and exits 0.
TEST(ConsoleProgram, BadInputNeitherCrashesNorHangs) {
  std::string input = "isready\r\n";
  input += "ucinewgame " + std::string(1 << 20, 'x') + "\n";
  input += std::string("\0\0go\0\n", 6) + "\xff\xfe\n\n";
  input += "setoption name Hash value 64\r\nuci\r\nisready";
  ChildResult r = run_program({ZEMRAK}, input);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(count_lines(r.out, "readyok"), 2u);
  EXPECT_NE(r.out.find("option name Hash type spin default 64 min 4 max 1024\n"),
            std::string::npos);
}

// A "go" whose words set no limit searches until "stop", as "go" alone
// does; when the input ends first, it stops and answers (it used to search
// on for ever).
TEST(ConsoleProgram, SearchesWithoutALimitEndWithTheInput) {
  for (const char* go : {"go dwincepth 1", "  go x y", "go movestogo 20", "go btime 1000"}) {
    const ChildResult r =
        run_program({ZEMRAK}, std::string("setoption name OwnBook value false\n") + go + "\n");
    EXPECT_EQ(r.code, 0) << go;
    EXPECT_EQ(count_lines(r.out, "bestmove "), 1u) << go << "\n" << r.out;
  }
}

TEST(ConsoleProgram, EmptyInputEndsWithZero) {
  ChildResult r = run_program({ZEMRAK}, "");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "Zemrak 2.1 UCI by Harvane\n");
}

TEST(ConsoleProgram, HelpAndVersionAnswerAndExit) {
  ChildResult version = run_program({ZEMRAK, "--version"}, "uci\n");
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out.rfind("Zemrak 2.1", 0), 0u);
  ChildResult help = run_program({ZEMRAK, "--help"}, "uci\n");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("Usage: zemrak"), std::string::npos);
  EXPECT_EQ(run_program({ZEMRAK, "--no-such-thing"}, "").code, 2);
}

// The tools refuse a position they cannot take with one line on standard
// error and status 2, without the engine's exit line.
TEST(ConsoleProgram, ToolsRefuseBadPositionsWithStatusTwo) {
  struct Case {
    std::vector<std::string> arguments;
    const char* error;
  };
  const std::string four_checkers = "8/8/8/5QQ1/5kR1/6P1/8/K7 b - - 0 1";
  const Case cases[] = {
      {{"perft", "1", "8/8/8/8/8/8/8/8 w - - 0 1"},
       "zemrak perft: illegal position: White has no king\n"},
      {{"perft", "--full", "2", four_checkers},
       "zemrak perft: illegal position: 4 men give check\n"},
      {{"eval", "4k3/8/8/8/8/8/8/4K3", "x", "-", "-"},
       "zemrak eval: bad FEN at character 21: the side to move is 'w' or 'b'\n"},
      {{"eval", four_checkers}, "zemrak eval: illegal position: 4 men give check\n"},
      {{"book", "show", "--book", "none.bin", "4k3/8/8/8/8/8/8/4K3 w KQkq e3"},
       "zemrak book: bad FEN at character 29: with White to move the en-passant square is on "
       "rank 6\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {ZEMRAK};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    ChildResult r = run_program(argv, "");
    EXPECT_EQ(r.code, 2) << c.error;
    EXPECT_EQ(r.err, c.error);
    EXPECT_EQ(r.out, "");
  }
}

// A fatal error ends the console engine's process with 1, the message on
// stderr and the exit line on stdout.
TEST(ConsoleProgram, FatalErrorEndsTheProcessWithOne) {
  ChildResult r = run_child(
      [] {
        return console_engine_run([] { fatal_error("table_read(): no entry \"%s\"\n", "Bogus"); });
      },
      "");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "table_read(): no entry \"Bogus\"\n");
  EXPECT_EQ(r.out, "!!!! Sortie de ZUDEvezudOV 1\n");
}

}  // namespace
