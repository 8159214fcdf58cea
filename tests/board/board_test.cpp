#include "board/board.h"

#include <vector>

#include "board_fixture.h"

namespace {

std::vector<Square> squares(const Square* list) {
  std::vector<Square> out;
  for (; *list; ++list) out.push_back(*list);
  return out;
}

TEST(BoardTest, StartPositionLists) {
  Board board = board_of(START_FEN);
  EXPECT_EQ(squares(board.piece_list[WHITE]),
            (std::vector<Square>{sq("e1"), sq("d1"), sq("a1"), sq("h1"), sq("c1"), sq("f1"),
                                 sq("b1"), sq("g1")}));
  EXPECT_EQ(squares(board.pawn_list[WHITE]),
            (std::vector<Square>{sq("a2"), sq("b2"), sq("c2"), sq("d2"), sq("e2"), sq("f2"),
                                 sq("g2"), sq("h2")}));
  EXPECT_EQ(board.piece_list[BLACK][0], sq("e8"));
  EXPECT_EQ(board.total_men, 32);
  for (int column = 0; column < 16; ++column) {
    // Files a to h are columns 4 to 11; the columns beside them stay 0. White's pawns on rank 2
    // and Black's on rank 7 both give 2, so the bits count ranks from each side's own end.
    const int expected = column >= 4 && column <= 11 ? 2 : 0;
    EXPECT_EQ(board.pawn_rank_bits[WHITE][column], expected) << column;
    EXPECT_EQ(board.pawn_rank_bits[BLACK][column], expected) << column;
  }
  EXPECT_EQ(board.list_index[sq("g1")], 7);
  EXPECT_EQ(board.list_index[sq("e4")], -1);
  EXPECT_EQ(board.kind_count[2], 2);
  EXPECT_EQ(board.pst_opening, 0);  // symmetric
  EXPECT_FALSE(board_in_check(board));
}

TEST(BoardTest, SquareAttackedBy) {
  struct Case {
    const char* fen;
    const char* square;
    Colour by;
    bool attacked;
  };
  const Case cases[] = {
      {"r3k3/8/8/8/8/8/8/K7 w - - 0 1", "a1", BLACK, true},
      {"r3k3/8/8/8/N7/8/8/K7 w - - 0 1", "a1", BLACK, false},  // knight blocks
      {"b3k3/8/8/8/8/8/8/K7 w - - 0 1", "a1", BLACK, false},
      {"4k3/8/8/4p3/8/8/8/4K3 w - - 0 1", "d4", BLACK, true},
      {"4k3/8/8/4p3/8/8/8/4K3 w - - 0 1", "f4", BLACK, true},
      {"4k3/8/8/4p3/8/8/8/4K3 w - - 0 1", "e4", BLACK, false},
      {"4k3/8/8/8/4P3/8/8/4K3 w - - 0 1", "d5", WHITE, true},
      {"4k3/8/8/8/4P3/8/8/4K3 w - - 0 1", "f5", WHITE, true},
      {"4k3/8/8/8/4P3/8/8/4K3 w - - 0 1", "e3", WHITE, false},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", "d2", WHITE, true},  // king
      {"4k3/8/8/8/8/5N2/8/4K3 w - - 0 1", "g1", WHITE, true},
      {"4k3/8/8/8/8/5N2/8/4K3 w - - 0 1", "g2", WHITE, false},
  };
  for (const Case& c : cases) {
    Board board = board_of(c.fen);
    EXPECT_EQ(square_attacked_by(board, sq(c.square), c.by), c.attacked)
        << c.fen << " " << c.square;
  }
}

TEST(BoardTest, PieceListKeepsKindOrderAndSetUpOrder) {
  Board board = board_of("4k3/8/8/8/8/8/8/NRQBKQRN w - - 0 1");
  // The king comes first, then queens, rooks, bishops and knights. Within a kind the man nearer
  // the a-file leads, so the queens on c1 and f1 come before the rooks on b1 and g1.
  EXPECT_EQ(squares(board.piece_list[WHITE]),
            (std::vector<Square>{sq("e1"), sq("c1"), sq("f1"), sq("b1"), sq("g1"), sq("d1"),
                                 sq("a1"), sq("h1")}));
}

}  // namespace
