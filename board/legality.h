// Check evasions and the legality tests of single moves.
#pragma once

#include "board/attacks.h"
#include "board/board.h"
#include "board/move.h"
#include "board/movegen.h"

// info: the position's CheckInfo, count >= 1.
void gen_evasions_legal(MoveList& list, const Board& board, const CheckInfo& info);
void gen_evasions_pseudo(MoveList& list, const Board& board, const CheckInfo& info);
bool any_legal_evasion(const Board& board, const CheckInfo& info);

// For a pseudo-legal en-passant capture: made and taken back.
bool en_passant_is_legal(Move move, Board& board);

// For a pseudo-legal move while not in check. Inline: the move picker asks
// it of every move it hands out.
[[gnu::always_inline]] inline bool is_legal_given_pseudo(Move move, Board& board) {
  if (move.kind() == MOVE_EN_PASSANT) return en_passant_is_legal(move, board);
  const Colour me = board.side_to_move;
  const Square from = move.from();
  const Square to = move.to();
  // A king that is not in check lies on no enemy line through its origin.
  if (board.cells[from] & KING_FLAG) return !square_attacked_by(board, to, ~me);
  const Square k = board.piece_list[me][0];
  return !man_is_pinned(board, from, me) || delta_line_step(k - to) == delta_line_step(k - from);
}
// For moves that come from no generator (hash move, killers).
bool is_pseudo_move(Move move, Board& board);
bool is_pseudo_quiet(Move move, Board& board);
bool move_in_generated_list(Move move, Board& board);
