// Standard algebraic notation (SAN) read against the position's legal moves,
// as found in PGN files: check and annotation marks, "x" or ":" for captures,
// "=Q" or "Q" for promotions, "O-O" or "0-0" for castling.
#pragma once

#include <string>

#include "board/board.h"
#include "board/move.h"

// The one legal move the text denotes, or MOVE_NONE when it denotes none or
// is ambiguous. Coordinate text (e2e4, e7e8q) is accepted as well.
Move san_parse(const char* text, Board& board);

// The move, legal on the board, in SAN as PGN writes it: the man's letter,
// the origin's file, rank or both where another man of its kind reaches the
// same square, "x" for a capture, "=Q" for a promotion, "O-O" and "O-O-O",
// and "+" or "#" after a check or mate. The board is given back unchanged.
std::string san_write(Move move, Board& board);
