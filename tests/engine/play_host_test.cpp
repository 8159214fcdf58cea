// The engine with a host (the plug-in's engine object), in-process: a
// finished game blocks every later "go", and "Hash" is re-allocated.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/options.h"
#include "engine_run.h"

namespace {

// Lines shorter than the prefix simply don't match: compare clamps the length to the end of the
// line.
int count(const std::vector<std::string>& lines, const std::string& prefix) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.compare(0, prefix.size(), prefix) == 0;
  }));
}

TEST(PlayHost, AFinishedGameIsReportedAndLaterGoIsSilent) {
  TestBackend backend({"position startpos moves f2f3 e7e5 g2g4 d8h4", "go depth 2", "isready"});
  BackendScope scope(backend);
  ASSERT_EQ(run_new_engine(), 0);
  const auto reports = backend.game_over_reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].first, "0-1");
  EXPECT_EQ(reports[0].second, "White is mate");
  const auto lines = backend.output_lines();
  EXPECT_EQ(count(lines, "bestmove"), 0);
  EXPECT_EQ(count(lines, "info"), 0);
  EXPECT_EQ(lines.back(), "readyok");
}

TEST(PlayHost, GameEndsAreReportedInTheirOrder) {
  struct Case {
    const char* position;
    const char* result;
    const char* reason;
  } cases[] = {
      {"position fen k7/8/1Q6/8/8/8/8/2K5 b - - 0 1", "1/2-1/2", "Stalemate"},
      {"position fen 7k/8/8/8/8/8/8/K6R b - - 0 1", nullptr, nullptr},
      {"position startpos moves g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8", "1/2-1/2",
       "Draw by repetition"},
      {"position fen 7k/8/8/8/8/8/8/K6R b - - 100 80", "1/2-1/2", "Draw by repetition"},
      {"position fen 7k/6Q1/6K1/8/8/8/8/8 b - - 0 1", "1-0", "Black is mate"},
  };
  for (const Case& c : cases) {
    TestBackend backend({c.position});
    BackendScope scope(backend);
    ASSERT_EQ(run_new_engine(), 0);
    const auto reports = backend.game_over_reports();
    SCOPED_TRACE(c.position);
    if (c.result == nullptr) {
      EXPECT_TRUE(reports.empty());
      continue;
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, c.result);
    EXPECT_EQ(reports[0].second, c.reason);
  }
}

TEST(PlayHost, HashIsReallocatedOnlyOnceInitialisedAndFromFour) {
  const EngineRun before_init = run_engine({"setoption name Hash value 32"});
  ASSERT_EQ(before_init.code, 0);
  EXPECT_EQ(before_init.engine->table.entries, nullptr);  // nothing before the first isready

  const EngineRun larger = run_engine({"isready", "setoption name Hash value 32"});
  ASSERT_EQ(larger.code, 0);
  EXPECT_EQ(larger.engine->table.size, (1u << 21) + 3);

  const EngineRun small = run_engine({"isready", "setoption name hash value 2"});
  ASSERT_EQ(small.code, 0);
  EXPECT_STREQ(small.engine->options.text(opt::HASH), "2");
  EXPECT_EQ(small.engine->table.size, (1u << 20) + 3);  // the table of the default 16 stays
}

}  // namespace
