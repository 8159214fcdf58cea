// The perft subcommand of the console program, run as a child process.
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "board_fixture.h"

namespace {

// Exit code and captured text of one run. code stays -1 when the pipe can't be opened or the child
// didn't exit normally, for instance when a signal ended it, so a crash can't match the 0 or 2 the
// tests expect.
struct CommandRun {
  int code;
  std::string output;
};

// The arguments go through the shell unquoted, so a FEN with spaces must bring its own single
// quotes to arrive as one argument. Error text is joined to the output by 2>&1.
CommandRun run_zemrak(const std::string& arguments) {
  const std::string command = std::string(ZEMRAK_BIN_DIR) + "/zemrak " + arguments + " 2>&1";
  CommandRun run{-1, ""};
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Opening for reading shows only that the file exists; the tests skip when it doesn't.
bool has_zemrak() {
  std::FILE* f = std::fopen(ZEMRAK_BIN_DIR "/zemrak", "r");
  if (f) std::fclose(f);
  return f != nullptr;
}

TEST(PerftCommandTest, RootMovesInGenerationOrderThenTheTotal) {
  if (!has_zemrak()) GTEST_SKIP() << "zemrak not built";
  for (const char* mode : {"", "--full "}) {
    const CommandRun run = run_zemrak(std::string("perft ") + mode + "2");
    EXPECT_EQ(run.code, 0);
    // rfind from position 0 can match only at the very start, so nothing may be printed before the
    // root moves.
    EXPECT_EQ(run.output.rfind("b1a3: 20\nb1c3: 20\ng1f3: 20\ng1h3: 20\na2a3: 20\n", 0), 0u)
        << run.output;
    EXPECT_NE(run.output.find("\nh2h4: 20\n\nNodes searched: 400\n"), std::string::npos);
    EXPECT_NE(run.output.find("nodes/second"), std::string::npos);
  }
  const CommandRun kiwipete = run_zemrak(std::string("perft 3 ") + KIWIPETE_FEN);
  EXPECT_NE(kiwipete.output.find("Nodes searched: 97862\n"), std::string::npos) << kiwipete.output;
}

// Chess960 mode reads file letters and writes castling as the king taking
// its rook; the counts are those of the data file.
TEST(PerftCommandTest, Chess960) {
  if (!has_zemrak()) GTEST_SKIP() << "zemrak not built";
  const std::string fen = " '1r2k3/8/8/8/8/8/8/1R2K2R w HB - 0 1'";
  for (const char* mode : {"--chess960 ", "--chess960 --full ", "--full --chess960 "}) {
    const CommandRun run = run_zemrak(std::string("perft ") + mode + "2" + fen);
    EXPECT_EQ(run.code, 0);
    // The king on e1 takes its own rook on h1 or b1; the two lines must be adjacent.
    EXPECT_NE(run.output.find("\ne1h1: 13\ne1b1: 13\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\nNodes searched: 331\n"), std::string::npos) << run.output;
  }
  // Without --chess960 the same file-letter rights are refused.
  EXPECT_EQ(run_zemrak("perft 2" + fen).code, 2);
  EXPECT_EQ(run_zemrak("perft --chess 2").code, 2);
}

TEST(PerftCommandTest, BadInput) {
  if (!has_zemrak()) GTEST_SKIP() << "zemrak not built";
  const CommandRun fen = run_zemrak("perft 1 '4k3/8/8/8/8/8/8/4K2x w - - 0 1'");
  EXPECT_EQ(fen.code, 2);
  EXPECT_EQ(fen.output,
            "zemrak perft: bad FEN at character 20: 'x' is neither a piece letter nor a digit\n");
  // Each refusal says what is wrong, then the usage.
  const std::pair<const char*, const char*> cases[] = {
      {"perft", "DEPTH is missing (1..20)"},
      {"perft abc", "DEPTH must be 1..20, not \"abc\""},
      {"perft 0", "DEPTH must be 1..20, not \"0\""},
      {"perft 99", "DEPTH must be 1..20, not \"99\""},
      {"perft --fast 2", "unknown option --fast"},
      {"perft 1 '4k3/8/8/8/8/8/8/4K3 w - - 0 1 extra'", "text after the FEN: \"extra\""},
      {"perft 1 4k3/8/8/8/8/8/8/4K3 w - - 3", nullptr},  // the counters may be left out
      {"perft 1 4k3/8/8/8/8/8/8/4K3 w - - 0 1 2", "text after the FEN: \"2\""},
      {"perft 1 4k3/8/8/8/8/8/8/4K3 w - - x", "text after the FEN: \"x\""},
  };
  for (const auto& [arguments, why] : cases) {
    const CommandRun run = run_zemrak(arguments);
    if (why == nullptr) {
      EXPECT_EQ(run.code, 0) << arguments << "\n" << run.output;
      continue;
    }
    EXPECT_EQ(run.code, 2) << arguments;
    EXPECT_EQ(run.output, std::string("zemrak perft: ") + why +
                              "\nusage: zemrak perft [--chess960] [--full] DEPTH [FEN]\n")
        << arguments;
  }
}

}  // namespace
