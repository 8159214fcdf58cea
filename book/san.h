// Standard algebraic notation (SAN) read against the position's legal moves,
// as found in PGN files: check and annotation marks, "x" or ":" for captures,
// "=Q" or "Q" for promotions, "O-O" or "0-0" for castling.
#pragma once

#include "board/board.h"
#include "board/move.h"

// The one legal move the text denotes, or MOVE_NONE when it denotes none or
// is ambiguous. Coordinate text (e2e4, e7e8q) is accepted as well.
Move san_parse(const char* text, Board& board);
