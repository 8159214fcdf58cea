// Built once per case by the compile checks: OK must compile, every other
// case must not. Each case is a mix-up that the board's types exist to catch.
#include "board/bitboard.h"
#include "board/move.h"

#if defined(OK)
int f(Square square, Move move) {
  const Square64 square64 = to_square64(square + 16);
  return relative_row(to_square(square64), ~BLACK) + (move.to() == square) + move.kind() +
         colour_of(WHITE_ROOK) + bool(bit_of(square64) & bit_of(square)) +
         (Cell(WHITE_ROOK) & ROOK_FLAG);
}
#elif defined(SQUARE64_AS_SQUARE)
int f(Move move) { return row_of(move.to64()); }
#elif defined(SQUARE_AS_SQUARE64)
Square64 f(Square square) { return square; }
#elif defined(SQUARES_COMPARED)
bool f(Move move) { return move.to() == move.to64(); }
#elif defined(NUMBER_AS_SQUARE)
Square f(Square square) { return square * 2; }
#elif defined(NUMBER_AS_PIECE)
Piece f() { return 17; }
#elif defined(COLOUR_AS_PIECE)
char f() { return piece_letter(BLACK); }
#elif defined(CELL_AS_PIECE)
Piece f(const Board& board, Square square) { return board.cells[square]; }
#elif defined(PIECE_AS_COLOUR)
int f(Square square) { return relative_row(square, WHITE_ROOK); }
#elif defined(NUMBER_AS_COLOUR)
Colour f(int side) { return side ^ 1; }
#elif defined(NUMBER_AS_MOVE)
Move f() { return 796; }
#elif defined(MOVE_AS_NUMBER)
int f(Move move) { return move >> 6; }
#endif
