#include "eval/draw.h"

#include <gtest/gtest.h>

#include "eval_fixture.h"

namespace {

TEST(RecognizeDraw, DeadDraws) {
  eval_test_init();
  const struct {
    const char* fen;
    bool draw;
  } cases[] = {
      {"8/8/8/4k3/8/8/8/4K3 w - - 0 1", true},
      {"8/8/8/4k3/8/8/8/3NK3 b - - 0 1", true},
      {"8/8/8/4k3/8/8/8/3bK3 w - - 0 1", true},
      {"8/8/8/4k3/8/8/8/2NNK3 w - - 0 1", false},  // two knights: no candidate flag
      // Defending king two squares in front of a fifth-rank pawn (e-file, mirrored to d).
      {"8/4k3/8/4P3/8/8/8/K7 w - - 0 1", true},
      {"8/4k3/8/4P3/8/8/8/K7 b - - 0 1", true},
      {"8/4k3/8/4P3/8/8/8/7K w - - 0 1", true},
      // The pawn's king in front of it wins.
      {"4k3/8/4K3/4P3/8/8/8/8 w - - 0 1", false},
      // Rook pawn: defending king next to a8.
      {"k7/8/PK6/8/8/8/8/8 w - - 0 1", true},
      {"k7/8/PK6/8/8/8/8/8 b - - 0 1", true},
      // Rook pawn: defending king on the c-file above it.
      {"8/2k5/K7/P7/8/8/8/8 w - - 0 1", true},
      // The same ending with Black's pawn, seen from Black.
      {"8/8/8/8/4p3/8/4K3/k7 w - - 0 1", true},
      // Bishops on squares of one colour, and of opposite colours.
      {"8/8/4b3/4k3/8/8/2B5/4K3 w - - 0 1", true},
      {"8/8/3b4/4k3/8/8/2B5/4K3 w - - 0 1", false},
      // Wrong rook pawn: h-pawn needs a dark bishop, a-pawn a light one.
      {"6k1/8/8/7P/4B3/8/8/2K5 w - - 0 1", true},
      {"6k1/8/8/7P/3B4/8/8/2K5 w - - 0 1", false},
      {"1k6/8/8/P7/3B4/8/8/6K1 w - - 0 1", true},
      {"1k6/8/8/P7/4B3/8/8/6K1 w - - 0 1", false},
      {"2k5/8/8/8/3b3p/8/8/6K1 w - - 0 1", true},  // Black's h-pawn, dark bishop, h1 light
      // More than four men never.
      {"8/8/8/4k3/8/8/8/1NNNK3 w - - 0 1", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(recognize_draw(board_of(c.fen), eval_context().material), c.draw) << c.fen;
}

// Drawn configurations bring both factors down to 1 (or keep a lower one).
TEST(DrawScaling, SpecificEndings) {
  eval_test_init();
  const struct {
    const char* fen;
    int mul_white, mul_black;
  } cases[] = {
      // a7 pawn, king b7, against a queen: draw when the black king is far from a8.
      {"8/KP6/8/8/4k3/7q/8/8 w - - 0 1", 16, 16},  // king b7 missing: no pattern
      {"8/PK6/8/8/4k3/7q/8/8 w - - 0 1", 1, 1},    // 4 steps, White to move
      {"8/PK6/8/8/4k3/7q/8/8 b - - 0 1", 16, 16},  // 4 steps, Black to move: lost
      {"8/PK6/8/8/5k2/7q/8/8 b - - 0 1", 1, 1},    // 5 steps
      // Rook ending, rook on a8 in front of the a7 pawn, Black rook behind on a2.
      {"R7/P5k1/8/8/2K5/8/r7/8 w - - 0 1", 1, 1},
      {"R7/P5k1/1K6/8/8/8/r7/8 w - - 0 1", 16, 2},
      // Pawn against bishop covering its path, or not.
      {"8/8/8/8/3P4/b7/6k1/K7 w - - 0 1", 1, 0},
      {"8/8/8/8/3P4/8/6k1/K6b w - - 0 1", 8, 0},
      // Pawn against knight.
      {"8/8/8/2n5/3P4/8/6k1/K7 w - - 0 1", 1, 0},
      {"8/8/8/8/3P4/8/6k1/K6n w - - 0 1", 8, 0},
      // Knight and a7 pawn against a king in the corner.
      {"k7/P7/8/8/8/8/8/K5N1 w - - 0 1", 1, 1},
  };
  for (const auto& c : cases) {
    EvalTrace t;
    evaluate(board_of(c.fen), eval_context(), &t);
    EXPECT_EQ(t.mul[WHITE], c.mul_white) << c.fen;
    EXPECT_EQ(t.mul[BLACK], c.mul_black) << c.fen;
  }
}

// Bishop-and-pawn patterns lower the owner's factor whatever the other side has.
TEST(DrawScaling, BishopAndPawnPatterns) {
  eval_test_init();
  const struct {
    const char* fen;
    int mul_white;
  } cases[] = {
      // h-pawns with a light bishop, black king on g8: 0.
      {"r5k1/8/8/7P/4B2P/8/8/2K5 w - - 0 1", 0},
      {"r5k1/8/8/7P/3B3P/8/8/2K5 w - - 0 1", 16},  // dark bishop covers h8
      // A black pawn on g6 above the rearmost pawn breaks the single-file record.
      {"r5k1/8/6p1/7P/4B2P/8/8/2K5 w - - 0 1", 16},
      // King in front of a lone bishop's pawns on a square the bishop cannot attack: 1.
      {"8/3k4/8/3P4/3B4/8/8/2K1r3 w - - 0 1", 1},
      {"8/3k4/8/3P4/4B3/8/8/2K1r3 w - - 0 1", 16},  // the bishop attacks d7
      // Knight and pawn, king in front of a pawn on the sixth rank or lower: 1.
      {"8/3k4/8/3P4/8/8/5N2/2K1r3 w - - 0 1", 1},
      {"3k4/3P4/8/8/8/8/5N2/2K1r3 w - - 0 1", 16},  // pawn on the seventh
  };
  for (const auto& c : cases) {
    MaterialInfo mat;
    PawnInfo pawn;
    const Board b = board_of(c.fen);
    material_compute(mat, b);
    pawn_compute(pawn, b);
    int mul[2] = {16, 16};
    eval_draw_scaling(b, mat, pawn, mul);
    EXPECT_EQ(mul[WHITE], c.mul_white) << c.fen;
  }
}

}  // namespace
