// Parameter sets: the set's own piece-square sum against the board's running
// sums, and the caches emptied when a context changes sets.
#include "eval/params.h"

#include "eval/params_fitted.h"
#include "eval/params_tuned.h"
#include "eval_fixture.h"

namespace {

// The described numbers with the table summed from the men, as any set but
// the described one is evaluated.
EvalParams described_summing_men() {
  EvalParams p = EVAL_PARAMS_DESCRIBED;
  p.pst_from_board = false;
  return p;
}

class EvalParamsTest : public ::testing::Test {
 protected:
  void SetUp() override { eval_test_init(); }
  void TearDown() override {
    eval_context_use_params(eval_context(), EVAL_PARAMS_DESCRIBED);
    eval_test_init();
  }
};

TEST_F(EvalParamsTest, SumOfTheMenEqualsTheBoardsRunningSums) {
  // Weights off 100 %, so that the scaling of the sums is checked too
  // (the sums are scaled whole, so only exact multiples agree entry by entry).
  for (const EvalWeights& w : {EvalWeights{}, EvalWeights{100, 200, 300, 400, 100}}) {
    // The playouts' boards keep their sums over eval_context()'s table.
    eval_test_init(w);
    const EvalParams summing_set = described_summing_men();
    EvalContext summing;
    summing.set_scales(eval_scales(w));
    eval_context_use_params(summing, summing_set);
    for_each_playout_child(7, 12, [&](const Board& b, const std::string& fen, int ply) {
      ASSERT_EQ(evaluate_terms(b, summing), evaluate_terms(b, eval_context()))
          << fen << " ply " << ply << " " << fen_of(b);
    });
  }
}

TEST_F(EvalParamsTest, ChangingSetsEmptiesTheCaches) {
  // White is a knight up; a knight worth 100 more adds 100 in both stages.
  const Board b = board_of("r1bqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  EvalContext& context = eval_context();
  const int described = evaluate(b, context);
  EvalParams knight_plus_100 = described_summing_men();
  knight_plus_100.material[1].op += 100;
  knight_plus_100.material[1].eg += 100;
  eval_context_use_params(context, knight_plus_100);
  EXPECT_EQ(evaluate(b, context), described + 100);
  eval_context_use_params(context, EVAL_PARAMS_DESCRIBED);
  EXPECT_EQ(evaluate(b, context), described);
}

TEST_F(EvalParamsTest, SetsOfTheCallersAreEachTheirContextsOwn) {
  // Two sets evaluated by one compiled instance, alternately: each context
  // reads its own numbers, and a change to a set counts once its context's
  // caches are cleared (as the tuner does between passes).
  const Board b = board_of("r1bqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  const int described = evaluate_terms(b, eval_context());
  EvalParams plus_100 = described_summing_men(), plus_200 = described_summing_men();
  plus_100.material[1].op += 100;
  plus_100.material[1].eg += 100;
  plus_200.material[1].op += 200;
  plus_200.material[1].eg += 200;
  EvalContext a, c;
  eval_context_use_params(a, plus_100);
  eval_context_use_params(c, plus_200);
  EXPECT_EQ(evaluate_terms(b, a), described + 100);
  EXPECT_EQ(evaluate_terms(b, c), described + 200);
  EXPECT_EQ(evaluate_terms(b, a), described + 100);
  plus_100.material[1].op += 50;
  plus_100.material[1].eg += 50;
  a.clear();
  EXPECT_EQ(evaluate_terms(b, a), described + 150);
  EXPECT_EQ(evaluate_terms(b, c), described + 200);
}

TEST_F(EvalParamsTest, TunedSetEvaluatesMirroredPositionsAlike) {
  EvalContext tuned;
  eval_context_use_params(tuned, EVAL_PARAMS_TUNED);
  for_each_playout_child(11, 12, [&](const Board& b, const std::string& fen, int ply) {
    ASSERT_EQ(evaluate_terms(b, tuned), evaluate_terms(board_mirrored(b), tuned))
        << fen << " ply " << ply << " " << fen_of(b);
  });
}

}  // namespace
