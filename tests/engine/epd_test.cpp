// Test suites in EPD: the operations read against the position, a suite run
// with its settle depths, and the command's output and statuses.
#include <gtest/gtest.h>

#include <string>

#include "engine/epd_suite.h"
#include "support/child_process.h"

namespace {

const std::string ZEMRAK = std::string(ZEMRAK_BIN_DIR) + "/zemrak";
const std::string SUITE = ZEMRAK_TEST_DATA "/suite.epd";
constexpr const char* START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";

TEST(Epd, ReadsTheOperations) {
  struct Case {
    std::string text;
    const char* id;  // nullptr: refused with this error
    const char* error;
    int best, avoid;
  };
  const Case cases[] = {
      {std::string(START) + " bm e4 d4; id \"open; wide\";", "open; wide", "", 2, 0},
      {std::string(START) + " am g4; c0 \"a remark\"; id x.1", "x.1", "", 0, 1},
      {std::string(START) + " bm Nf3", "line 7", "", 1, 0},
      {std::string(START) + " bm e5;", nullptr, "bm e5 is not a legal move of the position", 0, 0},
      {std::string(START) + " id \"none\";", nullptr, "no bm or am operation", 0, 0},
      {"8/8/8/8/8/8/8/8 w - - bm e4;", nullptr, "illegal position", 0, 0},
      {"rnbqkbnr/pppppppp w KQkq", nullptr, "not an EPD position", 0, 0},
  };
  for (const Case& c : cases) {
    EpdPosition position;
    std::string error;
    const bool read = epd_parse(c.text, 7, position, error);
    EXPECT_EQ(read, c.id != nullptr) << c.text << ": " << error;
    if (!read) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
      continue;
    }
    EXPECT_EQ(position.id, c.id);
    EXPECT_EQ(position.best.size(), std::size_t(c.best));
    EXPECT_EQ(position.avoid.size(), std::size_t(c.avoid));
  }
}

TEST(Epd, RunsTheSuiteWithItsSettleDepths) {
  const ChildResult r = run_program({ZEMRAK, "epd", "--depth", "4", SUITE}, "");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("mate.1     solved  Rd8#      "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("depth  1   (bm Rd8#)\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("avoid.1    solved  "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("(am g4 f3 h3)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("missed.1   missed  "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.rfind("solved 3/4, ", std::string::npos), r.out.rfind('\n', r.out.size() - 2) + 1)
      << r.out;

  const ChildResult json = run_program({ZEMRAK, "epd", "--depth", "4", "--json", SUITE}, "");
  EXPECT_EQ(json.code, 0) << json.err;
  EXPECT_EQ(json.out.rfind("{\n", 0), 0u);
  EXPECT_NE(json.out.find("\"solved\": 3, \"total\": 4, \"searched\": 4,"), std::string::npos)
      << json.out;
  EXPECT_NE(json.out.find("{\"id\": \"mate.1\", \"line\": 2, "), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"move\": \"Rd8#\", \"solved\": true, "), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"modern\": false,"), std::string::npos) << json.out;

  // The modern search finds the mate and the capture too.
  const ChildResult modern =
      run_program({ZEMRAK, "epd", "--modern", "--depth", "4", "--json", SUITE}, "");
  EXPECT_EQ(modern.code, 0) << modern.err;
  EXPECT_NE(modern.out.find("\"modern\": true,"), std::string::npos) << modern.out;
  EXPECT_NE(modern.out.find("\"move\": \"Rd8#\", \"solved\": true, "), std::string::npos)
      << modern.out;
  EXPECT_NE(modern.out.find("\"move\": \"Rxd5\", \"solved\": true, "), std::string::npos)
      << modern.out;
}

TEST(Epd, RefusesBadInputWithItsStatus) {
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* message;
  };
  const Case cases[] = {
      {{}, 2, "no suite file given"},
      {{"--threads", "0", SUITE}, 2, "--threads must be a number from 1 to 64"},
      {{"/nonexistent/suite.epd"}, 1, "suite.epd: No such file or directory"},
      {{ZEMRAK_TEST_DATA "/analysis_games.pgn"}, 1, "analysis_games.pgn: line 1: "},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {ZEMRAK, "epd", "--depth", "1"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const ChildResult r = run_program(argv, "");
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

}  // namespace
