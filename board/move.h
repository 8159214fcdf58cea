// Moves: 16 bits, destination in 0-5, origin in 6-11 (64-indices), promotion
// piece in 12-13, kind in 14-15. The captured man is read from the board.
#pragma once

#include <cstddef>
#include <cstdint>

#include "board/board.h"

using Move = std::uint16_t;

inline constexpr Move MOVE_NONE = 0;
inline constexpr Move MOVE_NULL = 11;
inline constexpr int MOVE_NORMAL = 0;
inline constexpr int MOVE_CASTLE = 1;
inline constexpr int MOVE_PROMOTE = 2;
inline constexpr int MOVE_EN_PASSANT = 3;
inline constexpr int MOVE_CASTLE_BITS = 0x4000;
inline constexpr int MOVE_PROMOTE_BITS = 0x8000;
inline constexpr int MOVE_EN_PASSANT_BITS = 0xC000;
inline constexpr int PROMOTE_KNIGHT_BITS = 0x8000;
inline constexpr int PROMOTE_BISHOP_BITS = 0x9000;
inline constexpr int PROMOTE_ROOK_BITS = 0xA000;
inline constexpr int PROMOTE_QUEEN_BITS = 0xB000;
inline constexpr std::size_t MOVE_TEXT_SIZE = 6;

// A move from board squares and kind bits.
inline Move move_make(Square from, Square to, int bits = 0) {
  return static_cast<Move>(SQUARE_TO_64[to] | SQUARE_TO_64[from] << 6 | bits);
}
inline bool move_is_valid(int move) { return move > 0 && move < 0x10000 && move != MOVE_NULL; }
inline Square move_from(Move move) { return SQUARE_FROM_64[(move >> 6) & 63]; }
inline Square move_to(Move move) { return SQUARE_FROM_64[move & 63]; }
inline int move_kind(Move move) { return move >> 14; }
Piece move_promotion_piece(Move move);
inline int move_sort_key(Move move) { return ((move << 2) & 0x3FFF) | ((move >> 12) & 3); }
bool move_captures(Move move, const Board& board);
bool move_underpromotes(Move move);
bool move_is_noisy(Move move, const Board& board);
Piece move_captured_piece(Move move, const Board& board);

bool move_to_text(Move move, char* buffer, std::size_t size);
// The same as played on board: in Chess960 mode a castling is written as the
// king taking its own rook (e1h1, b1a1).
bool move_to_text(Move move, const Board& board, char* buffer, std::size_t size);
// No legality test: find the result in a gen_legal list before playing it.
// In Chess960 mode castling is read only as the king taking its own rook.
Move move_parse(const char* text, const Board& board);
