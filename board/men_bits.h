// Bitboard questions about a board: its men by kind, and which of them
// attack a square. They read the redundant bitboards that make/unmake keep.
#pragma once

#include "board/bitboard.h"
#include "board/board.h"
#include "board/geometry.h"

// Positions in Board::kind_bits (PIECE_ORDER).
inline constexpr int ORDER_PAWN = 0;
inline constexpr int ORDER_KNIGHT = 1;
inline constexpr int ORDER_BISHOP = 2;
inline constexpr int ORDER_ROOK = 3;
inline constexpr int ORDER_QUEEN = 4;
inline constexpr int ORDER_KING = 5;

inline Bitboard all_men(const Board& board) {
  return board.occupied[WHITE] | board.occupied[BLACK];
}
inline Bitboard diagonal_sliders(const Board& board) {
  return board.kind_bits[ORDER_BISHOP] | board.kind_bits[ORDER_QUEEN];
}
inline Bitboard straight_sliders(const Board& board) {
  return board.kind_bits[ORDER_ROOK] | board.kind_bits[ORDER_QUEEN];
}
// The sliders of both colours that move along the line of a unit step.
inline Bitboard line_sliders(const Board& board, int step) {
  return (step_mask(step) & ROOK_FLAG) ? straight_sliders(board) : diagonal_sliders(board);
}

// The knights, bishops, rooks, queens and kings of both colours that attack
// the square to64, with the men of occupied in the way.
inline Bitboard piece_attackers(const Board& board, Square64 to64, Bitboard occupied) {
  return (KNIGHT_ATTACKS[to64] & board.kind_bits[ORDER_KNIGHT]) |
         (KING_ATTACKS[to64] & board.kind_bits[ORDER_KING]) |
         (bishop_attacks(to64, occupied) & diagonal_sliders(board)) |
         (rook_attacks(to64, occupied) & straight_sliders(board));
}

// The nearest man from square along a unit step, SQUARE_NONE at the edge.
inline Square first_man_along(const Board& board, Square square, int step) {
  return nearest_on_ray(ray(square, step) & all_men(board), step);
}
