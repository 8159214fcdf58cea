#include "board/legality.h"

#include <initializer_list>

#include "board/geometry.h"
#include "board/makemove.h"

namespace {

// One routine for the three evasion forms. Legal: test legality while
// generating. Stop: report the first move found instead of listing it.
template <bool Legal, bool Stop>
bool evasions(MoveList* list, const Board& board, const CheckInfo& info) {
  const Colour me = board.side_to_move;
  const Colour opp = ~me;
  const Cell* cells = board.cells;
  const Square k = board.piece_list[me][0];
  const int enemy_bit = opp + 1;
  if constexpr (!Stop) list->size = 0;

    // Appends or, in stop mode, ends the search with true.
#define TAKE(from, to, bits)                                     \
  do {                                                           \
    if constexpr (Stop) return true;                             \
    list->move[list->size++] = Move::make((from), (to), (bits)); \
  } while (0)
#define TAKE_PAWN(from, to)              \
  do {                                   \
    if constexpr (Stop) return true;     \
    push_pawn_move(*list, (from), (to)); \
  } while (0)

  // 1. King moves; the step straight away from a sliding checker stays on its line.
  for (const int* s = KING_STEPS; *s; ++s) {
    if (*s + info.direction[0] == 0 || *s + info.direction[1] == 0) continue;
    const Square t = k + *s;
    if (cells[t] != CELL_EMPTY && !(cells[t] & enemy_bit)) continue;
    if (Legal && square_attacked_by(board, t, opp)) continue;
    TAKE(k, t, 0);
  }
  if (info.count >= 2) return false;

  const Square q = info.square[0];
  const int step = PAWN_PUSH[me];
  const int pawn = PAWN_OF[me];

  // 2. Pawn captures of the checker.
  for (const Square from : {q - step + 1, q - step - 1}) {
    if (cells[from] != pawn) continue;
    if (Legal && man_is_pinned(board, from, me)) continue;
    TAKE_PAWN(from, q);
  }
  // 3. En passant, when the checker is the pawn that has just double-stepped.
  if (board.en_passant && q == en_passant_pawn_square(board.en_passant)) {
    const Square b = board.en_passant - step;
    for (const Square from : {b + 1, b - 1}) {
      if (cells[from] != pawn) continue;
      if (Legal && man_is_pinned(board, from, me)) continue;
      TAKE(from, board.en_passant, MOVE_EN_PASSANT_BITS);
    }
  }
  // 4. Piece captures of the checker.
  for (const Square* p = board.piece_list[me] + 1; *p; ++p) {
    const Square from = *p;
    if (!(cells[from] & delta_mask(q - from))) continue;
    if (!path_is_clear(board, from, q)) continue;
    if (Legal && man_is_pinned(board, from, me)) continue;
    TAKE(from, q, 0);
  }
  // 5. Interpositions on the line between king and slider, from the king outwards.
  const int dir = info.direction[0];
  if (dir) {
    for (Square t = k + dir; t != q; t += dir) {
      const Square behind = t - step;
      if (cells[behind] == pawn) {
        if (!(Legal && man_is_pinned(board, behind, me))) TAKE_PAWN(behind, t);
      } else if (cells[behind] == CELL_EMPTY && relative_row(t, me) == RELATIVE_ROW_4 &&
                 cells[behind - step] == pawn) {
        if (!(Legal && man_is_pinned(board, behind - step, me))) TAKE(behind - step, t, 0);
      }
      for (const Square* p = board.piece_list[me] + 1; *p; ++p) {
        const Square from = *p;
        if (!(cells[from] & delta_mask(t - from))) continue;
        if (!path_is_clear(board, from, t)) continue;
        if (Legal && man_is_pinned(board, from, me)) continue;
        TAKE(from, t, 0);
      }
    }
  }
#undef TAKE
#undef TAKE_PAWN
  return false;
}

}  // namespace

void gen_evasions_legal(MoveList& list, const Board& board, const CheckInfo& info) {
  evasions<true, false>(&list, board, info);
}

void gen_evasions_pseudo(MoveList& list, const Board& board, const CheckInfo& info) {
  evasions<false, false>(&list, board, info);
}

bool any_legal_evasion(const Board& board, const CheckInfo& info) {
  return evasions<true, true>(nullptr, board, info);
}

bool en_passant_is_legal(Move move, Board& board) {
  const Colour me = board.side_to_move;
  UndoRecord record;
  play_move(board, move, record);
  const bool legal = !square_attacked_by(board, board.piece_list[me][0], ~me);
  take_back_move(board, move, record);
  return legal;
}

bool move_in_generated_list(Move move, Board& board) {
  MoveList list;
  gen_all_pseudo(list, board);
  return list_contains(list, move);
}

namespace {

template <bool QuietOnly>
bool pseudo_test(Move move, Board& board) {
  const MoveKind kind = move.kind();
  if (kind == MOVE_CASTLE) return move_in_generated_list(move, board);
  if (kind != MOVE_NORMAL) return QuietOnly ? false : move_in_generated_list(move, board);
  const Colour me = board.side_to_move;
  const Square from = move.from();
  const Square to = move.to();
  const Cell man = board.cells[from];
  const Cell target = board.cells[to];
  if (!(man & (me + 1))) return false;
  if (target & (me + 1)) return false;
  if (QuietOnly && target != CELL_EMPTY) return false;
  const int diff = to - from;
  if (man & PAWN_FLAGS) {
    if (SQUARE_IS_PROMOTE[to]) return false;
    const int step = PAWN_PUSH[me];
    if (target == CELL_EMPTY) {
      if (diff == step) return true;
      return diff == 2 * step && relative_row(from, me) == RELATIVE_ROW_2 &&
             board.cells[from + step] == CELL_EMPTY;
    }
    return diff == step - 1 || diff == step + 1;
  }
  return (man & delta_mask(diff)) && path_is_clear(board, from, to);
}

}  // namespace

bool is_pseudo_move(Move move, Board& board) { return pseudo_test<false>(move, board); }
bool is_pseudo_quiet(Move move, Board& board) { return pseudo_test<true>(move, board); }
