#include "board/quietchecks.h"

#include <initializer_list>

#include "board/attacks.h"
#include "board/geometry.h"
#include "board/makemove.h"
#include "board/men_bits.h"

namespace {

inline void add(MoveList& list, Square from, Square to, int bits = 0) {
  list.move[list.size++] = Move::make(from, to, bits);
}

// Compares directions seen from the king. With k = 120, a man going from 88 to 104 stays on the
// -16 line; one going from 103 to 119 changes from -17 to -1.
inline bool leaves_line(Square k, Square from, Square to) {
  return delta_line_step(to - k) != delta_line_step(from - k);
}

void try_castle(MoveList& list, Board& board, Square king_from, Square king_to) {
  const Move move = Move::make(king_from, king_to, MOVE_CASTLE_BITS);
  UndoRecord record;
  play_move(board, move, record);
  const bool check = board_in_check(board);
  take_back_move(board, move, record);
  if (check) list.move[list.size++] = move;
}

}  // namespace

void find_discovery_blockers(Square* out, const Board& board) {
  const Colour me = board.side_to_move;
  const Square k = board.piece_list[~me][0];
  const int mine = me + 1;
  int n = 0;
  for (const Square* p = board.piece_list[me] + 1; *p; ++p) {
    const Square from = *p;
    const int code = board.cells[from];
    if (!(code & SLIDER_FLAGS & delta_mask(k - from))) continue;
    const int step = delta_line_step(k - from);
    Square b = from + step;
    while (board.cells[b] == CELL_EMPTY) b += step;
    if (!(board.cells[b] & mine)) continue;
    Square t = b + step;
    while (board.cells[t] == CELL_EMPTY) t += step;
    if (t == k) out[n++] = b;
  }
  out[n] = SQUARE_NONE;
}

void gen_checking_quiets(MoveList& list, Board& board) {
  list.size = 0;
  const Colour me = board.side_to_move;
  const Square k = board.piece_list[~me][0];
  const int step = PAWN_PUSH[me];
  const int P = PAWN_OF[me];
  const Cell* cells = board.cells;
  Square blockers[16];
  find_discovery_blockers(blockers, board);

  // A. Discovered checks.
  for (const Square* b = blockers; *b; ++b) {
    const Square f = *b;
    const int code = cells[f];
    if (code & PAWN_FLAGS) {
      const int row = relative_row(f, me);
      if (row == RELATIVE_ROW_7) continue;
      if (cells[f + step] == CELL_EMPTY && leaves_line(k, f, f + step)) {
        add(list, f, f + step);
        if (row == RELATIVE_ROW_2 && cells[f + 2 * step] == CELL_EMPTY) add(list, f, f + 2 * step);
      }
    } else if (code & SLIDER_FLAGS) {
      for (const int* s = PIECE_STEPS[code]; *s; ++s)
        for (Square t = f + *s; cells[t] == CELL_EMPTY; t += *s) add(list, f, t);
    } else {
      for (const int* s = PIECE_STEPS[code]; *s; ++s) {
        const Square t = f + *s;
        if (cells[t] == CELL_EMPTY && leaves_line(k, f, t)) add(list, f, t);
      }
    }
  }

  // B. Direct checks by pieces that are not blockers: the empty squares from
  // which each kind reaches the king. A piece that reaches none of them is
  // passed over; the others emit in the order of their steps.
  const Bitboard occupied = all_men(board);
  const Square64 k64 = to_square64(k);
  const Bitboard diagonal_checks = bishop_attacks(k64, occupied) & ~occupied;
  const Bitboard straight_checks = rook_attacks(k64, occupied) & ~occupied;
  for (const Square* p = board.piece_list[me] + 1; *p; ++p) {
    const Square f = *p;
    bool blocker = false;
    for (const Square* b = blockers; *b; ++b) blocker |= *b == f;
    if (blocker) continue;
    const int code = cells[f];
    const Square64 f64 = to_square64(f);
    if (code & SLIDER_FLAGS) {
      Bitboard checks = 0, reach = 0;
      if (code & BISHOP_FLAG) checks |= diagonal_checks, reach |= bishop_attacks(f64, occupied);
      if (code & ROOK_FLAG) checks |= straight_checks, reach |= rook_attacks(f64, occupied);
      if (!(checks & reach)) continue;
      for (const int* s = PIECE_STEPS[code]; *s; ++s)
        for (Square t = f + *s; cells[t] == CELL_EMPTY; t += *s)
          if (checks & bit_of(t)) add(list, f, t);
    } else {
      if (!(KNIGHT_ATTACKS[f64] & KNIGHT_ATTACKS[k64] & ~occupied)) continue;
      for (const int* s = PIECE_STEPS[code]; *s; ++s) {
        const Square t = f + *s;
        if (cells[t] == CELL_EMPTY && (code & delta_mask(k - t))) add(list, f, t);
      }
    }
  }

  // C. Pawn steps onto the two squares from which a pawn attacks the king.
  for (const Square t : {k - step + 1, k - step - 1}) {
    if (cells[t - step] == P) {
      if (cells[t] == CELL_EMPTY) add(list, t - step, t);
    } else if (cells[t - 2 * step] == P && relative_row(t - 2 * step, me) == RELATIVE_ROW_2 &&
               cells[t - step] == CELL_EMPTY && cells[t] == CELL_EMPTY) {
      add(list, t - 2 * step, t);
    }
  }

  // D. Castling whose rook gives check.
  const int rights = board.castle_rights;
  if (board.chess960) {
    const Square king = board.piece_list[me][0];
    const Square back = square_at(0, me == WHITE ? 0 : 7);
    for (const bool queen_side : {false, true}) {
      const int index = castle_index(me, queen_side);
      if ((rights & (1 << index)) && castling_960_allowed(board, index))
        try_castle(list, board, king, back + (queen_side ? 2 : 6));
    }
  } else if (me == WHITE) {
    constexpr Square e1 = square_at(4, 0);
    if ((rights & CASTLE_WK) && !cells[e1 + 1] && !cells[e1 + 2] &&
        !square_attacked_by(board, e1 + 1, BLACK))
      try_castle(list, board, e1, e1 + 2);
    if ((rights & CASTLE_WQ) && !cells[e1 - 1] && !cells[e1 - 2] && !cells[e1 - 3] &&
        !square_attacked_by(board, e1 - 1, BLACK))
      try_castle(list, board, e1, e1 - 2);
  } else {
    constexpr Square e8 = square_at(4, 7);
    if ((rights & CASTLE_BK) && !cells[e8 + 1] && !cells[e8 + 2] &&
        !square_attacked_by(board, e8 + 1, WHITE))
      try_castle(list, board, e8, e8 + 2);
    if ((rights & CASTLE_BQ) && !cells[e8 - 1] && !cells[e8 - 2] && !cells[e8 - 3] &&
        !square_attacked_by(board, e8 - 1, WHITE))
      try_castle(list, board, e8, e8 - 2);
  }
}
