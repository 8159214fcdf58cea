#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "eval/draw.h"
#include "eval_fixture.h"

namespace {

constexpr const char* START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

TEST(Evaluate, StartPositionIsZeroForEitherSide) {
  eval_test_init();
  EXPECT_EQ(evaluate(board_of(START), eval_context()), 0);
  EXPECT_EQ(evaluate(board_of("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1"),
                     eval_context()),
            0);
}

// Both factors 0: exactly 0 whatever the placement and the side to move.
TEST(Evaluate, DeadMaterialIsZero) {
  eval_test_init();
  for (const char* fen : {
           "4k3/8/8/3q4/8/8/2Q5/4K3 w - - 0 1",  // queen against queen
           "r3k3/8/8/8/8/8/8/4K2R b - - 0 1",    // rook against rook
           "4k3/8/8/5n2/8/2B5/8/4K3 w - - 0 1",  // bishop against knight
           "4k3/8/8/8/2n5/8/8/N3K3 b - - 0 1",   // knight against knight
       }) {
    EvalTrace trace;
    EXPECT_EQ(evaluate(board_of(fen), eval_context(), &trace), 0) << fen;
    EXPECT_TRUE(trace.drawn) << fen;
  }
}

TEST(Evaluate, LoneMinorCannotWin) {
  eval_test_init();
  // White's knight is material up, but its factor is 0.
  EXPECT_EQ(evaluate(board_of("7k/8/8/8/3N4/8/8/K7 w - - 0 1"), eval_context()), 0);
  EXPECT_EQ(evaluate(board_of("7k/8/8/8/3N4/8/8/K7 b - - 0 1"), eval_context()), 0);
}

TEST(Evaluate, ScalingTruncatesTowardZero) {
  struct Case {
    int score, mul_white, mul_black, expected;
  } cases[] = {
      {40, 2, 16, 5}, {-40, 16, 2, -5},  {7, 2, 16, 0},    {-7, 16, 2, 0},
      {0, 0, 0, 0},   {-40, 2, 16, -40}, {100, 8, 16, 50}, {-101, 16, 8, -50},
  };
  for (const Case& c : cases) {
    const int mul[2] = {c.mul_white, c.mul_black};
    EXPECT_EQ(eval_scale(c.score, mul), c.expected) << c.score;
  }
}

TEST(Evaluate, HugeSurplusIsClamped) {
  eval_test_init({.material = 400});
  // Nine white queens: far beyond the largest non-mate score.
  const std::string fen = "7k/6pp/8/8/8/K7/QQ6/1QQQQQQQ ";
  EXPECT_EQ(evaluate(board_of(fen + "w - - 0 1"), eval_context()), VALUE_EVAL_INF);
  EXPECT_EQ(evaluate(board_of(fen + "b - - 0 1"), eval_context()), -VALUE_EVAL_INF);
}

// King, bishop and three pawns each: opposite-coloured bishops halve both factors.
TEST(Evaluate, OppositeBishopsHalveFactors) {
  eval_test_init();
  EvalTrace t;
  evaluate(board_of("4k3/5ppp/8/3b4/8/3B4/PPP5/4K3 w - - 0 1"), eval_context(),
           &t);  // d5 light, d3 light
  EXPECT_EQ(t.mul[WHITE], 16);
  EXPECT_EQ(t.mul[BLACK], 16);
  evaluate(board_of("4k3/5ppp/8/3b4/8/4B3/PPP5/4K3 w - - 0 1"), eval_context(), &t);  // e3 dark
  EXPECT_EQ(t.mul[WHITE], 8);
  EXPECT_EQ(t.mul[BLACK], 8);
  // A factor already below 16 stays: Black's lone bishop cannot win (0).
  evaluate(board_of("4k3/8/8/3b4/8/4B3/PP6/4K3 w - - 0 1"), eval_context(), &t);
  EXPECT_EQ(t.mul[WHITE], 8);
  EXPECT_EQ(t.mul[BLACK], 0);
}

std::vector<std::string> some_positions() {
  std::vector<std::string> fens;
  std::ifstream in(ZEMRAK_TEST_DATA "/positions.epd");
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) fens.push_back(line);
  return fens;
}

// The tables only cache: cold, warm and constantly evicted tables give the same scores.
TEST(Evaluate, CachesAreTransparent) {
  const std::vector<std::string> fens = some_positions();
  ASSERT_FALSE(fens.empty());
  std::vector<int> cold, warm, colliding, computed;
  eval_test_init();
  for (const std::string& f : fens) cold.push_back(evaluate(board_of(f), eval_context()));
  for (const std::string& f : fens) warm.push_back(evaluate(board_of(f), eval_context()));
  EXPECT_GT(eval_context().pawn.stats.hits, 0u);
  EXPECT_GT(eval_context().material.stats.hits, 0u);
  // With the index masks at 0 every probe lands on one entry and replaces it.
  eval_context().material.mask = 0;
  eval_context().pawn.mask = 0;
  for (int round = 0; round < 2; ++round)
    for (const std::string& f : fens) colliding.push_back(evaluate(board_of(f), eval_context()));
  eval_context().material.mask = MATERIAL_TABLE_SIZE - 1;
  eval_context().pawn.mask = PAWN_TABLE_SIZE - 1;
  EXPECT_EQ(cold, warm);
  EXPECT_EQ(std::vector<int>(colliding.begin(), colliding.begin() + cold.size()), cold);
  EXPECT_EQ(std::vector<int>(colliding.begin() + cold.size(), colliding.end()), cold);
  // And the probed records equal freshly computed ones.
  for (const std::string& f : fens) {
    const Board b = board_of(f);
    MaterialInfo probed, fresh;
    material_probe(eval_context().material, probed, b);
    material_compute(fresh, b);
    fresh.lock = probed.lock;
    EXPECT_TRUE(probed == fresh) << f;
    PawnInfo pp, pf;
    pawn_probe(eval_context().pawn, pp, b);
    pawn_compute(pf, b);
    pf.lock = pp.lock;
    EXPECT_TRUE(pp == pf) << f;
  }
}

// With only "Material" on, the score is the material balance blended by phase
// (then scaled), for positions without trapped-piece patterns.
TEST(Evaluate, MaterialOnlyIsBlendedBalance) {
  eval_test_init({.material = 100, .pawn = 0, .activity = 0, .king = 0, .passed = 0});
  for (const std::string& f : some_positions()) {
    const Board b = board_of(f);
    EvalTrace t;
    const int score = evaluate(b, eval_context(), &t);
    if (t.drawn || t.term[TERM_TRAPPED][0] || t.term[TERM_TRAPPED][1]) continue;
    MaterialInfo mat;
    material_compute(mat, b);
    const int blended = ((256 - mat.phase) * mat.opening + mat.phase * mat.endgame) / 256;
    const int white = eval_scale(blended, t.mul);
    EXPECT_EQ(score, b.side_to_move == WHITE ? white : -white) << f;
    for (int term : {TERM_PAWNS, TERM_ACTIVITY, TERM_KING_SAFETY, TERM_PASSED})
      EXPECT_TRUE(t.term[term][0] == 0 && t.term[term][1] == 0) << f << " term " << term;
  }
}

// A trace changes nothing, and its terms add up to the blended score.
TEST(Evaluate, TraceAddsUp) {
  eval_test_init();
  for (const std::string& f : some_positions()) {
    const Board b = board_of(f);
    EvalTrace t;
    const int traced = evaluate(b, eval_context(), &t);
    EXPECT_EQ(traced, evaluate(b, eval_context())) << f;
    if (t.drawn) continue;
    int op = 0, eg = 0;
    for (const auto& term : t.term) op += term[0], eg += term[1];
    EXPECT_EQ(t.blended, ((256 - t.phase) * op + t.phase * eg) / 256) << f;
  }
}

}  // namespace
