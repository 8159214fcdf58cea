// Built once per case by the compile checks: OK must compile, every other
// case must not. Each case is a mix-up that the board's types exist to catch.
#include "board/move.h"

#if defined(OK)
int f(Square square, Move move) {
  return relative_row(square, ~BLACK) + move.to() + move.kind() + colour_of(WHITE_ROOK);
}
#elif defined(PIECE_AS_COLOUR)
int f(Square square) { return relative_row(square, WHITE_ROOK); }
#elif defined(NUMBER_AS_COLOUR)
Colour f(int side) { return side ^ 1; }
#elif defined(NUMBER_AS_MOVE)
Move f() { return 796; }
#elif defined(MOVE_AS_NUMBER)
int f(Move move) { return move >> 6; }
#endif
