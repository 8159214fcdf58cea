// Attack and check queries built on the men lists and the delta tables.
#pragma once

#include "board/board.h"
#include "board/men_bits.h"
#include "board/move.h"

struct CheckInfo {
  int count;         // checkers of the side to move: 0, 1 or 2
  Square square[3];  // their squares, then SQUARE_NONE
  int direction[3];  // unit step king -> sliding checker, 0 for pawn/knight; then 0
};

// The squares strictly between two aligned squares (or a knight jump) are empty.
bool path_is_clear(const Board& board, Square from, Square to);
// The man on square is the only one between colour's king and an enemy slider.
// Inline: the legality test of every move asks it.
[[gnu::always_inline]] inline bool man_is_pinned(const Board& board, Square square, Colour colour) {
  const Square king = board.piece_list[colour][0];
  const int step = delta_line_step(king - square);
  if (!step) return false;
  // Most lines hold no enemy slider of their kind beyond the man at all.
  const Bitboard beyond = ray(square, -step);
  const Bitboard sliders = line_sliders(board, step) & board.occupied[~colour];
  if (!(beyond & sliders)) return false;
  if (first_man_along(board, square, step) != king) return false;
  return sliders & bit_of(first_man_along(board, square, -step));
}

// The checkers: pawns first, then the pieces in list order. Inline up to
// the common answer, no check; the rest takes the pieces that check.
void find_checkers_among(CheckInfo& info, const Board& board, Bitboard checkers);
[[gnu::always_inline]] inline void find_checkers(CheckInfo& info, const Board& board) {
  const Colour opp = ~board.side_to_move;
  const Square king = board.piece_list[~opp][0];
  // Kings give no check; a slider lookup only where an enemy slider stands
  // on the king's lines.
  const Square64 k64 = to_square64(king);
  const Bitboard theirs = board.occupied[opp];
  Bitboard checkers = KNIGHT_ATTACKS[k64] & board.kind_bits[ORDER_KNIGHT] & theirs;
  const Bitboard diagonal = diagonal_sliders(board) & theirs & DIAGONAL_LINES[k64];
  if (diagonal) checkers |= bishop_attacks(k64, all_men(board)) & diagonal;
  const Bitboard straight = straight_sliders(board) & theirs & STRAIGHT_LINES[k64];
  if (straight) checkers |= rook_attacks(k64, all_men(board)) & straight;
  const Square b = king - PAWN_PUSH[opp];
  if (checkers || board.cells[b + 1] == PAWN_OF[opp] || board.cells[b - 1] == PAWN_OF[opp])
    return find_checkers_among(info, board, checkers);
  info.count = 0;
  info.square[0] = SQUARE_NONE;
  info.direction[0] = 0;
}
bool checker_info_valid(const CheckInfo& info);
// Playing the pseudo-legal move checks the opponent (special kinds make/unmake).
bool move_gives_check(Move move, Board& board);

// The walking forms of man_is_pinned and find_checkers, on the cells and the
// men lists alone: the tests' reference for the bitboard ones.
bool man_is_pinned_walk(const Board& board, Square square, Colour colour);
void find_checkers_walk(CheckInfo& info, const Board& board);
