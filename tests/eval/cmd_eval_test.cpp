// The console tool's output: scripts read its last line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "eval_fixture.h"

namespace {

// An exit_code of -1 means the pipe could not be opened or the tool did not exit normally; real
// exit statuses are never negative.
struct ToolRun {
  std::string output;
  int exit_code;
};

// The command goes through the shell, so a caller must quote an argument containing blanks, as a
// FEN does. Error output is dropped and only standard output is collected.
ToolRun run_eval(const std::string& args) {
  const std::string command = std::string(ZEMRAK_BIN_DIR) + "/zemrak eval " + args + " 2>/dev/null";
  ToolRun run{"", -1};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  const int status = pclose(pipe);
  // WEXITSTATUS has a meaning only after a normal exit, not when a signal ended the tool.
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Trailing newlines go first, or the result would be empty: "a\nb\n" gives "b".
std::string last_line(const std::string& text) {
  std::string t = text;
  while (!t.empty() && t.back() == '\n') t.pop_back();
  const auto cut = t.rfind('\n');
  return cut == std::string::npos ? t : t.substr(cut + 1);
}

TEST(EvalCommand, LastLineIsTheScore) {
  // The expected scores below are computed in this process, which needs its own tables set up.
  eval_test_init();
  const ToolRun start = run_eval("");
  EXPECT_EQ(start.exit_code, 0);
  EXPECT_EQ(last_line(start.output), "Final evaluation: 0");

  for (const char* fen : {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                          "2r3k1/pp3ppp/4p3/3pP3/3P4/P4N2/1P3PPP/2R3K1 b - - 1 25"}) {
    const ToolRun r = run_eval(std::string("\"") + fen + "\"");
    EXPECT_EQ(r.exit_code, 0) << fen;
    EXPECT_EQ(last_line(r.output),
              "Final evaluation: " + std::to_string(evaluate(board_of(fen), eval_context())))
        << fen;
    EXPECT_NE(r.output.find("King safety"), std::string::npos);
    EXPECT_NE(r.output.find("Scale factors"), std::string::npos);
  }
}

TEST(EvalCommand, BadFenFails) { EXPECT_EQ(run_eval("nonsense").exit_code, 2); }

}  // namespace
