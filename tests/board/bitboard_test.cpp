#include "board/bitboard.h"

#include <gtest/gtest.h>

#include "board/tables_init.h"

namespace {

// Every subset of a square's lines (plus men beyond them, which must not
// matter) against the walk on the 16 x 16 board.
void expect_lookup_matches_walk(Bitboard (*lookup)(Square64, Bitboard), const int* steps) {
  for (const Square64 i : SQUARES64) {
    const Bitboard lines = slider_attacks_slow(i, 0, steps);
    Bitboard subset = 0;
    int checked = 0;
    do {
      const Bitboard beyond = ~lines & 0x8142241818244281ull;
      ASSERT_EQ(lookup(i, subset | beyond), slider_attacks_slow(i, subset, steps))
          << "square " << i << " blockers " << subset;
      subset = (subset - lines) & lines;
      ++checked;
    } while (subset);
    EXPECT_EQ(checked, 1 << bit_count(lines));
  }
}

TEST(BitboardTest, SliderLookupsMatchTheBoardWalk) {
  board_tables_init();
  expect_lookup_matches_walk(bishop_attacks, BISHOP_STEPS);
  expect_lookup_matches_walk(rook_attacks, ROOK_STEPS);
}

TEST(BitboardTest, StepSets) {
  struct Case {
    int index64;
    const std::array<Bitboard, 64>& table;
    int count;
  };
  const Case cases[] = {
      {0, KNIGHT_ATTACKS, 2}, {27, KNIGHT_ATTACKS, 8}, {7, KNIGHT_ATTACKS, 2},
      {0, KING_ATTACKS, 3},   {27, KING_ATTACKS, 8},   {56, KING_ATTACKS, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(bit_count(c.table[c.index64]), c.count) << c.index64;
  EXPECT_EQ(KNIGHT_ATTACKS[0], bit_of(square_at(1, 2)) | bit_of(square_at(2, 1)));
}

}  // namespace
