#include "board/see.h"

#include "board/geometry.h"
#include "board/values.h"

void attacker_add(AttackList& list, Square square, const Board& board) {
  const int code = board.cells[square];
  // Keep decreasing codes: the new square goes after the last entry that is >= it.
  int i = list.count;
  while (i > 0 && board.cells[list.squares[i - 1]] < code) {
    list.squares[i] = list.squares[i - 1];
    --i;
  }
  list.squares[i] = square;
  ++list.count;
}

void attacker_remove(AttackList& list, int position) {
  for (int i = position; i + 1 < list.count; ++i) list.squares[i] = list.squares[i + 1];
  --list.count;
}

void attacker_add_xray(AttackList lists[2], const Board& board, Square from, Square to) {
  const int step = delta_line_step(to - from);
  if (step == 0) return;
  Square s = from - step;
  while (board.cells[s] == CELL_EMPTY) s -= step;
  const int code = board.cells[s];
  if (code == CELL_EDGE) return;  // shares its value with KNIGHT_FLAG, never a slider
  if (code & step_mask(step)) attacker_add(lists[colour_of(code)], s, board);
}

void attackers_collect(AttackList& list, const Board& board, Square to, Colour colour) {
  for (const int* p = board.piece_list[colour]; *p; ++p) {
    const Square f = *p;
    const int d = to - f;
    if (!(board.cells[f] & delta_mask(d))) continue;
    const int step = delta_step(d);
    Square s = f + step;
    while (s != to && board.cells[s] == CELL_EMPTY) s += step;
    if (s == to) attacker_add(list, f, board);
  }
  const Square p = to - PAWN_PUSH[colour];
  if (board.cells[p + 1] == PAWN_OF[colour]) attacker_add(list, p + 1, board);
  if (board.cells[p - 1] == PAWN_OF[colour]) attacker_add(list, p - 1, board);
}

int see_exchange(AttackList lists[2], const Board& board, Colour colour, Square to,
                 int value_on_square) {
  AttackList& list = lists[colour];
  if (list.count == 0) return 0;
  const Square s = list.squares[--list.count];
  if (s == 0) return 0;
  attacker_add_xray(lists, board, s, to);
  if (value_on_square == KING_VALUE) return KING_VALUE;
  int capturer_value = PIECE_VALUE[board.cells[s]];
  if (capturer_value == PAWN_VALUE && SQUARE_IS_PROMOTE[to]) {  // it promotes as it takes
    capturer_value = QUEEN_VALUE;
    value_on_square += QUEEN_VALUE - PAWN_VALUE;
  }
  const int result = value_on_square - see_exchange(lists, board, colour ^ 1, to, capturer_value);
  return result >= 0 ? result : 0;
}

int see_value(Move move, const Board& board) {
  const Square from = move_from(move), to = move_to(move);
  Piece man = board.cells[from];
  const Colour me = colour_of(man), opp = me ^ 1;
  if (move_kind(move) == MOVE_PROMOTE) man = move_promotion_piece(move);
  const int man_value = PIECE_VALUE[man];

  AttackList lists[2];
  lists[0].count = lists[1].count = 0;
  attacker_add_xray(lists, board, from, to);

  int gain = board.cells[to] != CELL_EMPTY ? PIECE_VALUE[board.cells[to]] : 0;
  if (move_kind(move) == MOVE_PROMOTE) gain += PIECE_VALUE[move_promotion_piece(move)] - PAWN_VALUE;
  if (move_kind(move) == MOVE_EN_PASSANT) {
    attacker_add_xray(lists, board, to ^ 16, to);  // the pawn taken opens its file
    gain += PAWN_VALUE;
  }

  attackers_collect(lists[opp], board, to, opp);
  if (lists[opp].count == 0) return gain;
  attackers_collect(lists[me], board, to, me);
  for (int i = 0; i < lists[me].count; ++i)
    if (lists[me].squares[i] == from) {
      attacker_remove(lists[me], i);
      break;
    }
  return gain - see_exchange(lists, board, opp, to, man_value);
}
