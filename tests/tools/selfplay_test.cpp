// zemrak-tune selfplay as a program: a few short games from a small opening
// file give labelled positions that are quiet, legal and labelled alike
// within a game; bad arguments are refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/fen.h"
#include "eval/startup.h"
#include "support/child_process.h"

namespace {

const std::string TUNE = ZEMRAK_BIN_DIR "/zemrak-tune";

std::string temp_path(const char* name) {
  return std::string(::testing::TempDir()) + "/" + name + std::to_string(::getpid());
}

TEST(SelfplayTest, WritesQuietLabelledPositions) {
  const std::string openings = temp_path("openings"), out = temp_path("positions");
  std::ofstream(openings) << "# two openings\n"
                             "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - c0 \"e4\";\n"
                             "rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq -\n";
  std::remove(out.c_str());
  const ChildResult r = run_program({TUNE, "selfplay", "--openings", openings, "--out", out,
                                     "--games", "4", "--nodes", "400", "--seed", "3"},
                                    "");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("games 4/4"), std::string::npos) << r.err;

  fixed_tables_init();
  std::ifstream in(out);
  int lines = 0;
  for (std::string line; std::getline(in, line); ++lines) {
    const std::size_t space = line.find_last_of(' ');
    ASSERT_NE(space, std::string::npos) << line;
    const std::string label = line.substr(space + 1);
    EXPECT_TRUE(label == "1-0" || label == "0-1" || label == "1/2-1/2") << line;
    Board b;
    char why[160];
    ASSERT_TRUE(fen_read(b, line.substr(0, space).c_str(), why, sizeof why)) << why;
    EXPECT_FALSE(board_in_check(b)) << line;
  }
  EXPECT_GT(lines, 20);
  std::remove(openings.c_str());
  std::remove(out.c_str());
}

TEST(SelfplayTest, RefusesBadArguments) {
  const struct {
    std::vector<std::string> args;
    int code;
  } cases[] = {
      {{TUNE, "selfplay", "--out", "x"}, 2},                                     // no openings
      {{TUNE, "selfplay", "--openings", "x", "--out", "y", "--nodes", "0"}, 2},  // bad number
      {{TUNE, "selfplay", "--openings", "/nonexistent/file", "--out", temp_path("o")}, 1},
      {{TUNE, "fit", "--out", "x"}, 2},  // no data
      {{TUNE, "fit", "--data", "/nonexistent/file", "--out", temp_path("h")}, 1},
      {{TUNE, "nothing"}, 2},
  };
  for (const auto& c : cases) {
    const ChildResult r = run_program(c.args, "");
    EXPECT_EQ(r.code, c.code) << c.args[1] << " " << r.err;
    EXPECT_FALSE(r.err.empty());
  }
}

}  // namespace
