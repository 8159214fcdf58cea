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

namespace {

// The exchange on a move's destination, set up as far as the opponent's
// attackers: the move's gain, the value of the man that then stands there,
// and the attack lists (the mover's own still empty).
struct Exchange {
  Square from, to;
  Colour me, opp;
  int man_value;
  int gain;
  AttackList lists[2];
};

void exchange_begin(Exchange& x, Move move, const Board& board) {
  x.from = move_from(move);
  x.to = move_to(move);
  Piece man = board.cells[x.from];
  x.me = colour_of(man);
  x.opp = x.me ^ 1;
  if (move_kind(move) == MOVE_PROMOTE) man = move_promotion_piece(move);
  x.man_value = PIECE_VALUE[man];

  x.lists[0].count = x.lists[1].count = 0;
  attacker_add_xray(x.lists, board, x.from, x.to);

  x.gain = board.cells[x.to] != CELL_EMPTY ? PIECE_VALUE[board.cells[x.to]] : 0;
  if (move_kind(move) == MOVE_PROMOTE)
    x.gain += PIECE_VALUE[move_promotion_piece(move)] - PAWN_VALUE;
  if (move_kind(move) == MOVE_EN_PASSANT) {
    attacker_add_xray(x.lists, board, x.to ^ 16, x.to);  // the pawn taken opens its file
    x.gain += PAWN_VALUE;
  }
  attackers_collect(x.lists[x.opp], board, x.to, x.opp);
}

// The rest of the exchange, once the opponent has an attacker: what the
// opponent's replies win back.
int exchange_finish(Exchange& x, const Board& board) {
  attackers_collect(x.lists[x.me], board, x.to, x.me);
  for (int i = 0; i < x.lists[x.me].count; ++i)
    if (x.lists[x.me].squares[i] == x.from) {
      attacker_remove(x.lists[x.me], i);
      break;
    }
  return see_exchange(x.lists, board, x.opp, x.to, x.man_value);
}

}  // namespace

int see_value(Move move, const Board& board) {
  Exchange x;
  exchange_begin(x, move, board);
  if (x.lists[x.opp].count == 0) return x.gain;
  return x.gain - exchange_finish(x, board);
}

bool see_not_losing(Move move, const Board& board) {
  Exchange x;
  exchange_begin(x, move, board);
  const AttackList& theirs = x.lists[x.opp];
  if (theirs.count == 0) return true;
  // Off the promotion rows nothing raises a value during the exchange, so
  // what the opponent wins back lies between the mover's value less that of
  // the opponent's first capturer and the mover's value.
  const Square first = theirs.squares[theirs.count - 1];
  if (!SQUARE_IS_PROMOTE[x.to] && first != 0) {
    if (x.gain >= x.man_value) return true;
    if (x.man_value - PIECE_VALUE[board.cells[first]] > x.gain) return false;
  }
  return x.gain - exchange_finish(x, board) >= 0;
}
