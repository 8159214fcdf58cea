#include "board/attacks.h"

#include "board/geometry.h"
#include "board/makemove.h"
#include "board/men_bits.h"

// Neither end square is tested, so it does not matter what stands on them.
bool path_is_clear(const Board& board, Square from, Square to) {
  const int step = delta_step(to - from);
  for (Square t = from + step; t != to; t += step)
    if (board.cells[t] != CELL_EMPTY) return false;
  return true;
}

namespace {

// The pawns that check the side to move, first of the checkers; their count.
inline int pawn_checkers(CheckInfo& info, const Board& board) {
  const Colour opp = ~board.side_to_move;
  const Square b = board.piece_list[~opp][0] - PAWN_PUSH[opp];
  const int pawn = PAWN_OF[opp];
  int n = 0;
  if (board.cells[b + 1] == pawn) info.square[n] = b + 1, info.direction[n++] = 0;
  if (board.cells[b - 1] == pawn) info.square[n] = b - 1, info.direction[n++] = 0;
  return n;
}

inline void checkers_end(CheckInfo& info, int n) {
  info.count = n;
  info.square[n] = SQUARE_NONE;
  info.direction[n] = 0;
}

}  // namespace

void find_checkers_among(CheckInfo& info, const Board& board, Bitboard checkers) {
  const Colour opp = ~board.side_to_move;
  const Square king = board.piece_list[~opp][0];
  int n = pawn_checkers(info, board);  // at most two checkers are kept, even in a set-up position
  for (const Square* p = board.piece_list[opp] + 1; checkers && n < 2; ++p) {
    const Square from = *p;
    if (!(checkers & bit_of(from))) continue;
    checkers ^= bit_of(from);
    info.square[n] = from;
    info.direction[n++] = board.cells[from] & SLIDER_FLAGS ? -delta_line_step(king - from) : 0;
  }
  checkers_end(info, n);
}

bool checker_info_valid(const CheckInfo& info) {
  if (info.count < 0 || info.count > 2) return false;
  for (int i = 0; i < info.count; ++i) {
    if (!square_is_on_board(info.square[i])) return false;
    const int d = info.direction[i];
    bool ok = d == 0;
    for (const int* s = KING_STEPS; *s; ++s) ok |= d == *s;
    if (!ok) return false;
  }
  // The count was limited to 2 above, so this index stays inside the arrays.
  return info.square[info.count] == 0 && info.direction[info.count] == 0;
}

bool move_gives_check(Move move, Board& board) {
  if (move.kind() != MOVE_NORMAL) {
    UndoRecord record;
    play_move(board, move, record);
    const bool check = board_in_check(board);
    take_back_move(board, move, record);
    return check;
  }
  const Colour opp = ~board.side_to_move;
  const Square king = board.piece_list[opp][0];
  const Square from = move.from();
  const Square to = move.to();
  const Cell man = board.cells[from];
  if (man & delta_mask(king - to)) {
    const int step = delta_line_step(king - to);  // 0 for a knight's jump
    if (!step || !(squares_between(to, king, step) & all_men(board))) return true;
  }
  return man_is_pinned(board, from, opp) &&
         delta_line_step(king - to) != delta_line_step(king - from);
}

bool man_is_pinned_walk(const Board& board, Square square, Colour colour) {
  const Square king = board.piece_list[colour][0];
  const int step = delta_line_step(king - square);
  if (!step) return false;
  Square t = square + step;
  while (board.cells[t] == CELL_EMPTY) t += step;
  if (t != king) return false;
  t = square - step;
  while (board.cells[t] == CELL_EMPTY) t -= step;
  const int code = board.cells[t];
  // Edge cells carry no colour bit, so the walk ends there with false.
  return (code & ((~colour) + 1)) && (code & step_mask(step));
}

void find_checkers_walk(CheckInfo& info, const Board& board) {
  const Colour opp = ~board.side_to_move;
  const Square king = board.piece_list[~opp][0];
  int n = pawn_checkers(info, board);
  for (const Square* p = board.piece_list[opp] + 1; *p && n < 2; ++p) {
    const Square from = *p;
    const int code = board.cells[from];
    const int d = king - from;
    if (!(code & delta_mask(d))) continue;
    if (code & SLIDER_FLAGS) {
      const int step = delta_line_step(d);
      Square t = from + step;
      while (board.cells[t] == CELL_EMPTY) t += step;
      if (t == king) info.square[n] = from, info.direction[n++] = -step;
    } else {
      info.square[n] = from, info.direction[n++] = 0;
    }
  }
  checkers_end(info, n);
}
