// Several best root lines: what the host hears at each iteration and what
// the result is made of.
#include <gtest/gtest.h>

#include <vector>

#include "search_fixture.h"

namespace {

class MultiPvTest : public SearchFixture {
 protected:
  void SetUp() override {
    tt_alloc(table, 4);
    search = std::make_unique<Search>(table, recorder);
  }
  // The moves of `only` (all legal moves when empty), as "searchmoves" gives them.
  SearchResult run(const char* fen, int multipv, const SearchLimits& limits,
                   std::vector<const char*> only = {}) {
    const MoveList moves = root_moves(fen, only);
    return search->run(
        {position, moves, limits, SearchParams{}, MOVE_NONE, !only.empty(), multipv});
  }

  LineRecorder recorder;
  static constexpr const char* MIDDLEGAME =
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
};

TEST_F(MultiPvTest, EachIterationReportsItsLinesRankedBestFirst) {
  const SearchResult r = run(MIDDLEGAME, 3, fixed_limits(5, 0.0));
  expect_ranked_lines(recorder.lines, 5, 3);  // three lines for each of five iterations
  for (const BestLine& line : recorder.lines) EXPECT_EQ(line.pv[0], line.move);
  // The answer is the first line of the last iteration; the lines stay readable.
  const BestLine& first = recorder.lines[12];
  EXPECT_EQ(r.move, first.move);
  EXPECT_EQ(r.value, first.value);
  EXPECT_EQ(r.depth, 5);
  EXPECT_EQ(r.ponder, first.pv[1]);
  ASSERT_EQ(r.line_count, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(r.lines[i].move, recorder.lines[12 + i].move);
}

// At most one line per root move searched; one line is reported as always,
// at every new best move and without a rank.
TEST_F(MultiPvTest, TheLinesAreBoundedByTheMovesSearched) {
  struct Case {
    const char* fen;
    int multipv;
    std::vector<const char*> only;
    int lines;
  } cases[] = {
      {"8/8/8/4k3/8/8/4P3/4K3 w - - 0 1", 10, {}, 6},
      {MIDDLEGAME, 64, {"e5f7", "a2a3"}, 2},
      {MIDDLEGAME, 2, {"e5f7", "a2a3", "d5e6"}, 2},
      {MIDDLEGAME, 1, {}, 1},
  };
  for (const Case& c : cases) {
    recorder.lines.clear();
    const SearchResult r = run(c.fen, c.multipv, fixed_limits(3, 0.0), c.only);
    EXPECT_EQ(r.line_count, c.lines) << c.fen << " " << c.multipv;
    if (c.multipv == 1) {
      ASSERT_FALSE(recorder.lines.empty());
      for (const BestLine& line : recorder.lines) EXPECT_EQ(line.multipv, 0);
      EXPECT_EQ(r.lines[0].move, recorder.lines.back().move);
      continue;
    }
    EXPECT_EQ(recorder.lines.size(), static_cast<std::size_t>(3 * c.lines)) << c.fen;
    for (int i = 0; i < r.line_count; ++i) {
      bool allowed = c.only.empty();
      for (const char* m : c.only) allowed = allowed || r.lines[i].move == parse(m);
      EXPECT_TRUE(allowed) << i;
    }
  }
}

// Stopped inside an iteration, the search answers from the last one completed.
TEST_F(MultiPvTest, AStoppedSearchPlaysFromItsLastCompletedIteration) {
  recorder.stop_at = 25;
  SearchLimits infinite;
  infinite.infinite = true;
  const SearchResult r = run(MIDDLEGAME, 2, infinite);
  ASSERT_GE(recorder.lines.size(), 2u);
  const BestLine& first = recorder.lines[recorder.lines.size() - 2];
  EXPECT_EQ(first.multipv, 1);
  EXPECT_EQ(r.depth, search->root.depth - 1);  // the iteration in progress is not used
  EXPECT_EQ(r.depth, first.depth);
  EXPECT_EQ(r.move, first.move);
  EXPECT_EQ(r.value, first.value);
}

// A queen to take: one line stops early on it, several lines do not.
TEST_F(MultiPvTest, AnEasyMoveIsOnlyForOneLine) {
  const char* queen_en_prise = "4k3/8/8/3q4/4P3/8/8/4K3 w - - 0 1";
  run(queen_en_prise, 1, fixed_limits(1, 0.0));
  EXPECT_TRUE(search->root.easy);
  run(queen_en_prise, 2, fixed_limits(1, 0.0));
  EXPECT_FALSE(search->root.easy);
}

}  // namespace
