// zemrak analyse as a user runs it: exit statuses and messages for bad
// input, charts an XML parser reads, and Ctrl-C.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "support/child_process.h"

namespace {

const std::string ZEMRAK = std::string(ZEMRAK_BIN_DIR) + "/zemrak";
const std::string GAMES = ZEMRAK_TEST_DATA "/analysis_games.pgn";
const std::string FAULTS = ZEMRAK_TEST_DATA "/analysis_faults.pgn";

std::filesystem::path scratch(const char* name) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("zemrak-analyse-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

TEST(AnalyseCommand, RefusesBadInputWithItsStatus) {
  const auto dir = scratch("bad");
  const std::string empty = (dir / "empty.pgn").string();
  std::ofstream(empty).close();
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* message;  // in standard error
  };
  const Case cases[] = {
      {{}, 2, "no games file given"},
      {{"--depth", "0", GAMES}, 2, "--depth must be a number from 1 to 63, not '0'"},
      {{"--movetime", GAMES}, 2, "--movetime must be a number"},
      {{"--bogus", GAMES}, 2, "unknown option '--bogus'"},
      {{GAMES, GAMES}, 2, "one games file only"},
      {{(dir / "missing.pgn").string()}, 1, "missing.pgn: No such file or directory"},
      {{dir.string()}, 1, "Is a directory"},
      {{empty}, 1, "empty.pgn: no games in the file"},
      {{"--depth", "2", FAULTS},
       1,
       "analysis_faults.pgn: game 1: line 6: illegal move 2. Ke3 (White)"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {ZEMRAK, "analyse"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const ChildResult r = run_program(argv, "");
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  // The good game after the illegal one is still analysed and written.
  const ChildResult r = run_program({ZEMRAK, "analyse", "--depth", "2", FAULTS}, "");
  EXPECT_NE(r.out.find("[White \"I\"]"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("1. d4 { [%eval "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("[White \"G\"]"), std::string::npos) << r.out;
}

TEST(AnalyseCommand, WritesGamesSummaryAndCharts) {
  const auto dir = scratch("charts");
  const std::string out = (dir / "out.pgn").string();
  const ChildResult r = run_program(
      {ZEMRAK, "analyse", "--depth", "5", "-o", out, "--svg-dir", (dir / "svg").string(), GAMES},
      "");
  ASSERT_EQ(r.code, 0) << r.err;
  // With the games in a file, the summary is on standard output.
  EXPECT_NE(r.out.find("Game 1: Ann - Bob (1-0, 12 plies)\n  White (Ann): "), std::string::npos)
      << r.out;
  const std::size_t black = r.out.find("  Black (Bob): ");
  ASSERT_NE(black, std::string::npos) << r.out;
  EXPECT_NE(r.out.substr(black, r.out.find('\n', black) - black).find(" 1 blunder,"),
            std::string::npos)
      << r.out;
  EXPECT_TRUE(std::filesystem::file_size(out) > 0);
  for (int game = 1; game <= 3; ++game) {
    const std::string svg = (dir / "svg" / ("game-" + std::to_string(game) + ".svg")).string();
    const ChildResult lint = run_program({"/usr/bin/xmllint", "--noout", svg}, "");
    EXPECT_EQ(lint.code, 0) << svg << ": " << lint.err;
  }
}

// Reads the analysis's standard error into ours until its progress counts at
// least `done` positions, so that the interrupt comes after them however slow
// the machine is. False at the end of the output.
bool wait_for_positions(int from, int done) {
  std::string line;
  char c;
  while (::read(from, &c, 1) == 1) {
    if (::write(2, &c, 1) != 1) return false;
    if (c != '\n') {
      line += c;
      continue;
    }
    if (line.find(" positions, ") != std::string::npos && std::stoi(line) >= done) return true;
    line.clear();
  }
  return false;
}

void copy_to_stderr(int from) {
  char buffer[512];
  for (ssize_t n; (n = ::read(from, buffer, sizeof buffer)) > 0;)
    if (::write(2, buffer, static_cast<std::size_t>(n)) != n) return;
}

// Ctrl-C in the middle: the positions done are written, and the status is
// the shell's for an interrupt.
TEST(AnalyseCommand, CtrlCWritesWhatWasDone) {
  const auto dir = scratch("interrupt");
  const std::string out = (dir / "out.pgn").string();
  const ChildResult r = run_child(
      [&] {
        int err[2];
        if (::pipe(err) != 0) return 126;
        const pid_t pid = ::fork();
        if (pid == 0) {
          ::dup2(err[1], 2);
          ::close(err[0]);
          ::close(err[1]);
          ::execl(ZEMRAK.c_str(), ZEMRAK.c_str(), "analyse", "--movetime", "200", "-o", out.c_str(),
                  GAMES.c_str(), static_cast<char*>(nullptr));
          std::_Exit(127);
        }
        ::close(err[1]);
        // The first game's line comes as it ends: the interrupt lands between
        // two games or early in the second, and either way the file must say
        // that the analysis stopped.
        if (wait_for_positions(err[0], 2)) ::kill(pid, SIGINT);
        copy_to_stderr(err[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      },
      "");
  EXPECT_EQ(r.code, 130) << r.err;
  EXPECT_NE(r.err.find("interrupted"), std::string::npos) << r.err;
  std::ifstream file(out);
  const std::string pgn((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // So short a search may judge e4: its glyph is allowed.
  EXPECT_TRUE(std::regex_search(pgn, std::regex("\\n1\\. e4[?!]* \\{ \\[%eval "))) << pgn;
  EXPECT_NE(pgn.find("The analysis stopped after "), std::string::npos) << pgn;
}

}  // namespace
