// The modern search mode: what it finds, and that the described machinery
// around it (several lines, searchmoves, node limits) works with it too.
#include <gtest/gtest.h>

#include <vector>

#include "search_fixture.h"

namespace {

SearchParams modern() {
  SearchParams p;
  p.modern = true;
  return p;
}

class ModernTest : public SearchFixture {
 protected:
  SearchResult run(const char* fen, const SearchLimits& limits, int multipv = 1,
                   std::vector<const char*> only = {}) {
    const MoveList moves = root_moves(fen, only);
    return recording.run({position, moves, limits, modern(), MOVE_NONE, !only.empty(), multipv});
  }
  LineRecorder recorder;
  Search recording{table, recorder};
  static constexpr const char* MIDDLEGAME =
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
};

TEST_F(ModernTest, FindsMatesAndEndsWithoutMoves) {
  const struct {
    const char* fen;
    int depth;
    const char* move;  // nullptr: no legal move
    int value;
  } cases[] = {
      {"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", 3, "d1d8", 29999},
      {"r5k1/5ppp/8/8/8/8/3R1PPP/3R2K1 w - - 0 1", 6, "d2d8", 29997},
      {"k7/8/1Q6/8/8/8/8/2K5 b - - 0 1", 10, nullptr, 0},         // stalemate
      {"3R2k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1", 10, nullptr, 0},  // checkmated
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fen);
    const SearchResult r = search_depth(c.fen, c.depth, modern());
    EXPECT_EQ(r.move, c.move ? parse(c.move) : MOVE_NONE);
    if (c.move == nullptr) continue;
    EXPECT_EQ(r.value, c.value);
    EXPECT_EQ(r.pv[0], r.move);
  }
}

TEST_F(ModernTest, FixedDepthIsDeterministic) {
  const SearchResult first = search_depth(MIDDLEGAME, 9, modern());
  const SearchResult again = search_depth(MIDDLEGAME, 9, modern());
  EXPECT_EQ(first.nodes, again.nodes);
  EXPECT_EQ(first.move, again.move);
  EXPECT_EQ(first.value, again.value);
  EXPECT_EQ(first.depth, 9);
}

TEST_F(ModernTest, SeveralLinesAreRankedAtEachIteration) {
  const SearchResult r = run(MIDDLEGAME, fixed_limits(6, 0.0), 3);
  expect_ranked_lines(recorder.lines, 6, 3);
  EXPECT_EQ(r.line_count, 3);
  EXPECT_EQ(r.move, recorder.lines[15].move);  // the best of the last iteration
}

TEST_F(ModernTest, SearchMovesAndNodeLimitsHold) {
  const SearchResult r = run(MIDDLEGAME, fixed_limits(7, 0.0), 1, {"a2a3", "g2h3"});
  EXPECT_TRUE(r.move == parse("a2a3") || r.move == parse("g2h3"));
  EXPECT_EQ(r.depth, 7);

  SearchLimits limits;
  limits.node_limited = true;
  limits.node_limit = 20000;
  const SearchResult limited = run(MIDDLEGAME, limits);
  EXPECT_GE(limited.nodes, 20000);
  EXPECT_LE(limited.nodes, 20000 + 64);
  EXPECT_NE(limited.move, MOVE_NONE);
}

}  // namespace
