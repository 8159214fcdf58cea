// The king-zone attack test against the plain meaning: walk the man's moves on
// the board and see whether one ends next to the king. Every man of every
// position is tried against every king square, including kings on the edge,
// where the zone is cut by the border.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "board/geometry.h"
#include "eval/king_safety.h"
#include "eval_fixture.h"

namespace {

bool walk_reaches_zone(const Board& b, Square from, Square king) {
  const Piece code = b.cells[from].piece();
  const bool slides = code & SLIDER_FLAGS;
  for (const int* step = PIECE_STEPS[code]; *step; ++step)
    for (Square s = from + *step; b.cells[s] != CELL_EDGE; s += *step) {
      if (distance(s - king) == 1) return true;
      if (!slides || b.cells[s] != CELL_EMPTY) break;
    }
  return false;
}

TEST(KingZone, AttackMatchesTheMovesOfTheMan) {
  eval_test_init();
  std::ifstream in(ZEMRAK_TEST_DATA "/positions.epd");
  int positions = 0;
  for (std::string fen; std::getline(in, fen);) {
    if (fen.empty()) continue;
    ++positions;
    const Board b = board_of(fen);
    for (const Colour c : COLOURS)
      for (const Square* p = b.piece_list[c] + 1; *p; ++p)
        for (Square king = SQUARE_NONE; king < 256; ++king) {
          if (!square_is_on_board(king) || king == *p) continue;
          ASSERT_EQ(attacks_king_zone(b, b.cells[*p].piece(), *p, king),
                    walk_reaches_zone(b, *p, king))
              << fen << " man on " << *p << " king on " << king;
        }
  }
  EXPECT_GT(positions, 0);
}

}  // namespace
