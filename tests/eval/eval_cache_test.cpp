#include "eval/eval_cache.h"

#include <gtest/gtest.h>

#include <string>

#include "board/makemove.h"
#include "board/movegen.h"
#include "eval_fixture.h"

namespace {

int evaluated_again(const Board& board) { return evaluate_terms(board, eval_context()); }

// Random playouts from the test positions, every child of every position on
// the way: each evaluation through the cache, first stored and then found,
// equals the evaluation computed again.
TEST(EvalCache, HitsGiveTheEvaluationComputedAgain) {
  eval_test_init();
  EvalCache& cache = eval_context().cache;
  int positions = 0;
  for_each_playout_child(7, 40, [&](Board& board, const std::string& fen, int ply) {
    const std::uint64_t hits = cache.stats.hits;
    const int first = evaluate(board, eval_context());
    const int second = evaluate(board, eval_context());
    ASSERT_GT(cache.stats.hits, hits) << "the second evaluation was no hit";
    ASSERT_EQ(first, evaluated_again(board)) << fen << " ply " << ply;
    ASSERT_EQ(second, first) << fen << " ply " << ply;
    ++positions;
  });
  EXPECT_GT(positions, 10000);
}

// Two positions on one slot: neither is taken for the other, and each
// evaluates as computed again, whichever was stored last.
TEST(EvalCache, PositionsSharingASlotAreNotConfused) {
  eval_test_init();
  EvalCache& cache = eval_context().cache;
  const Board a = board_of("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
  // Another position given a key that differs from a's only in the lowest
  // bit above the slot bits.
  Board b = board_of("8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1");
  b.hash = a.hash ^ (std::uint64_t{1} << EVAL_CACHE_BITS);
  ASSERT_NE(evaluated_again(a), evaluated_again(b));
  const Board* order[] = {&a, &b, &a, &b};
  for (const Board* board : order) {
    const std::uint64_t hits = cache.stats.hits;
    EXPECT_EQ(evaluate(*board, eval_context()), evaluated_again(*board));
    EXPECT_EQ(cache.stats.hits, hits);
  }
  EXPECT_EQ(evaluate(b, eval_context()), evaluated_again(b));
  EXPECT_EQ(cache.stats.hits, 1u);
}

TEST(EvalCache, ClearForgetsEveryEntry) {
  eval_test_init();
  EvalCache& cache = eval_context().cache;
  const Board board =
      board_of("r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP1B1PPP/R2QKB1R w KQ - 0 8");
  evaluate(board, eval_context());
  eval_cache_clear(cache);
  EXPECT_EQ(eval_cache_probe(cache, board.hash), EVAL_CACHE_MISS);
  EXPECT_EQ(cache.stats.hits, 0u);
}

}  // namespace
