// The shape of a SAN or long-algebraic move text, read without a board: the
// man's kind, the squares and files given, a promotion or castling. Text
// only, so that a program with a board of its own can match it against its
// moves.
#pragma once

#include <string>

// Kind ranks: 0 pawn, 1 knight, 2 bishop, 3 rook, 4 queen, 5 king.
struct SanPattern {
  int kind = 0;        // moving man's kind rank
  int from_file = -1;  // 0..7 when given
  int from_rank = -1;
  int to_file = -1;
  int to_rank = -1;
  int promotion = -1;  // kind rank of the new piece
  int castle = 0;      // 1 king side, 2 queen side
};

// The text without its trailing marks: check, mate, annotation glyphs, "e.p.".
std::string san_core(const char* text);
// False when the core text is not a SAN move shape. Piece letters are
// capitals; "x", ":" and "-" are skipped.
bool san_read_pattern(const std::string& core, SanPattern& pattern);
