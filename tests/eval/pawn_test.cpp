#include <gtest/gtest.h>

#include "eval/king_safety.h"
#include "eval/pawn_bits.h"
#include "eval_fixture.h"

namespace {

TEST(PawnBits, Tables) {
  eval_test_init();
  const struct {
    const std::uint8_t* table;
    int values[8];
  } rows[] = {
      {RANK_BIT.data(), {1, 2, 4, 8, 16, 32, 64, 128}},
      {RANK_BITS_BELOW.data(), {0, 1, 3, 7, 15, 31, 63, 127}},
      {RANK_BITS_UPTO.data(), {1, 3, 7, 15, 31, 63, 127, 255}},
      {RANK_BITS_ABOVE.data(), {254, 252, 248, 240, 224, 192, 128, 0}},
      {RANK_BITS_FROM.data(), {255, 254, 252, 248, 240, 224, 192, 128}},
      {RANK_BITS_NEXT1.data(), {2, 4, 8, 16, 32, 64, 128, 0}},
      {RANK_BITS_NEXT2.data(), {6, 12, 24, 48, 96, 192, 128, 0}},
      {RANK_BITS_NEXT3.data(), {14, 28, 56, 112, 224, 192, 128, 0}},
  };
  for (const auto& row : rows) {
    for (int i = 0; i < 8; ++i) EXPECT_EQ(row.table[i + 4], row.values[i]) << i;
    for (int i : {0, 3, 12, 15}) EXPECT_EQ(row.table[i], 0) << i;
  }
  EXPECT_EQ(BITS_LOWEST[0], 11);
  EXPECT_EQ(BITS_HIGHEST[0], 4);
  EXPECT_EQ(BITS_LOWEST[0b01010000], 8);
  EXPECT_EQ(BITS_HIGHEST[0b01010000], 10);
  EXPECT_EQ(BITS_COUNT[0b01010011], 4);
  EXPECT_EQ(BITS_MIRROR[0b00000010], 0b01000000);  // row 5 <-> row 10
  EXPECT_EQ(BITS_MIRROR[0b10000001], 0b10000001);
}

struct PawnCase {
  const char* fen;
  int opening, endgame;
  int passed_white, passed_black;
  int single_white, single_black;
  int flags_white, flags_black;
};

constexpr int COL_H = 11;

TEST(PawnTable, Structures) {
  eval_test_init();
  const PawnCase cases[] = {
      // No pawns: every field 0.
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", 0, 0, 0, 0, 0, 0, 0, 0},
      // a2 and a3: a3 doubled and isolated on an open file, a2 isolated on a closed one.
      {"4k3/8/8/8/8/P7/P7/4K3 w - - 0 1", -40, -60, 1, 0, 4 | 6 << 4, 0, 1, 0},
      // e4 behind d5 may step up to it: not backward; both passed.
      {"4k3/8/8/3P4/4P3/8/8/4K3 w - - 0 1", 0, 0, 8 | 16, 0, 0, 0, 0, 0},
      // A black pawn on f6 covers e5: e4 backward on an open file; f6 isolated and open.
      {"4k3/8/5p2/3P4/4P3/8/8/4K3 w - - 0 1", -16 + 20, -10 + 20, 8, 0, 0, 0, 0, 0},
      // b2 may double-step to b4 beside a4: not backward.
      {"4k3/8/8/8/P7/8/1P6/4K3 w - - 0 1", 0, 0, 1 | 2, 0, 0, 0, 1, 0},
      // ... unless a black pawn on c5 guards the path: backward on an open file.
      {"4k3/8/8/2p5/P7/8/1P6/4K3 w - - 0 1", -16 + 20, -10 + 20, 1, 0, 0, 0, 1, 0},
      // b4 passed, c5 a candidate (20, 40), d7 isolated on an open file (-20, -20).
      {"4k3/3p4/8/2P5/1P6/8/8/4K3 w - - 0 1", 40, 60, 2, 0, 0, 0, 0, 1},
      // All White pawns on the h-file: single file with the front pawn's row; a black
      // pawn on the same file does not matter.
      {"4k3/8/7p/8/8/7P/7P/4K3 w - - 0 1", -10 - 10 - 10 + 10, -20 - 20 - 20 + 20, 0, 0,
       COL_H | 6 << 4, COL_H | 6 << 4, 1, 0},
      // A black pawn on the g-file above the rearmost White pawn cancels it.
      // (h3 is no longer passed; g4 is isolated on an open file.)
      {"4k3/8/8/8/6p1/7P/7P/4K3 w - - 0 1", -40 + 20, -60 + 20, 0, 0, 0, 0, 1, 0},
  };
  for (const PawnCase& c : cases) {
    PawnInfo p;
    pawn_compute(p, board_of(c.fen));
    EXPECT_EQ(p.opening, c.opening) << c.fen;
    EXPECT_EQ(p.endgame, c.endgame) << c.fen;
    EXPECT_EQ(p.passed_bits[WHITE], c.passed_white) << c.fen;
    EXPECT_EQ(p.passed_bits[BLACK], c.passed_black) << c.fen;
    EXPECT_EQ(p.single_file[WHITE], c.single_white) << c.fen;
    EXPECT_EQ(p.single_file[BLACK], c.single_black) << c.fen;
    EXPECT_EQ(p.flags[WHITE], c.flags_white) << c.fen;
    EXPECT_EQ(p.flags[BLACK], c.flags_black) << c.fen;
    for (const Colour me : COLOURS)
      for (int side = 0; side < 2; ++side)
        EXPECT_EQ(p.castle_shelter[me][side] + SHELTER_WITHOUT_PAWNS,
                  king_shelter(board_of(c.fen), CASTLE_KING_SQUARE[me][side], me))
            << c.fen;
  }
  // Without pawns every field is 0, so the zero-filled table already holds
  // the right entry for the pawnless key.
  PawnInfo none;
  pawn_compute(none, board_of("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1"));
  EXPECT_TRUE(none == PawnInfo{});
}

// Candidate bonuses grow with the rank: a lone pawn against one sentry on a neighbour
// file, supported by a pawn beside it.
TEST(PawnTable, CandidateBonusByRank) {
  eval_test_init();
  const struct {
    const char* fen;
    int op, eg;
  } cases[] = {
      // c-pawn on the given rank with a b-pawn beside it; a black pawn on d7 above.
      {"4k3/3p4/8/8/8/8/1PP5/4K3 w - - 0 1", 5, 10},
      {"4k3/3p4/8/8/1PP5/8/8/4K3 w - - 0 1", 10, 20},
      // On the sixth d7 attacks the pawn: b5 must defend it.
      {"4k3/3p4/2P5/1P6/8/8/8/4K3 w - - 0 1", 35, 70},
  };
  for (const auto& c : cases) {
    // Subtract the same structure without the candidate's neighbour effects: the
    // d7 pawn is isolated and open (-20, -20) in all three.
    PawnInfo p;
    pawn_compute(p, board_of(c.fen));
    EXPECT_EQ(p.opening, c.op + 20) << c.fen;
    EXPECT_EQ(p.endgame, c.eg + 20) << c.fen;
  }
}

// "Pawn Structure" at 0 removes the scores but keeps the facts.
TEST(PawnTable, ZeroWeightKeepsFacts) {
  const char* fen = "4k3/3p4/8/2P5/1P6/8/8/4K3 w - - 0 1";
  eval_test_init({.pawn = 0});
  PawnInfo p;
  pawn_compute(p, board_of(fen), eval_context().pawn.weight);
  EXPECT_EQ(p.opening, 0);
  EXPECT_EQ(p.endgame, 0);
  EXPECT_EQ(p.passed_bits[WHITE], 2);
  EXPECT_EQ(p.flags[BLACK], 1);
}

}  // namespace
