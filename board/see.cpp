#include "board/see.h"

#include "board/geometry.h"
#include "board/men_bits.h"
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

namespace {

// The man behind from, seen from to, that joins the exchange once from has
// taken part: the first man on the line beyond, if it slides along it.
Square xray_behind(const Board& board, Square from, Square to) {
  const int step = delta_line_step(to - from);
  if (step == 0) return SQUARE_NONE;
  const Bitboard behind = ray(from, -step);
  if (!(behind & line_sliders(board, step))) return SQUARE_NONE;
  const Square s = nearest_on_ray(behind & all_men(board), -step);
  return board.cells[s] & step_mask(step) ? s : SQUARE_NONE;
}

// The men of colour in attackers (pieces of both colours, as piece_attackers
// gives them) and its pawns that attack to, in the order of the walk: the
// pieces by the men list, then the pawns.
void attackers_add_set(AttackList& list, const Board& board, Square to, Colour colour,
                       Bitboard attackers) {
  Bitboard mine = attackers & board.occupied[colour];
  for (const Square* p = board.piece_list[colour]; mine; ++p)
    if (mine & bit_of(*p)) {
      mine ^= bit_of(*p);
      attacker_add(list, *p, board);
    }
  const Square p = to - PAWN_PUSH[colour];
  if (board.cells[p + 1] == PAWN_OF[colour]) attacker_add(list, p + 1, board);
  if (board.cells[p - 1] == PAWN_OF[colour]) attacker_add(list, p - 1, board);
}

// The pawns of colour that attack to.
Bitboard pawn_attackers(const Board& board, Square to, Colour colour) {
  const Square p = to - PAWN_PUSH[colour];
  Bitboard pawns = 0;
  if (board.cells[p + 1] == PAWN_OF[colour]) pawns |= bit_of(p + 1);
  if (board.cells[p - 1] == PAWN_OF[colour]) pawns |= bit_of(p - 1);
  return pawns;
}

}  // namespace

void attacker_add_xray(AttackList lists[2], const Board& board, Square from, Square to) {
  const Square s = xray_behind(board, from, to);
  if (s) attacker_add(lists[colour_of(board.cells[s].piece())], s, board);
}

void attackers_collect(AttackList& list, const Board& board, Square to, Colour colour) {
  attackers_add_set(list, board, to, colour,
                    piece_attackers(board, to_square64(to), all_men(board)));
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
  const int result = value_on_square - see_exchange(lists, board, ~colour, to, capturer_value);
  return result >= 0 ? result : 0;
}

namespace {

// The exchange on a move's destination: the move's gain, the value of the
// man that then stands there, and the attack lists once exchange_lists has
// built them.
struct Exchange {
  Square from, to;
  Colour me, opp;
  bool en_passant;
  int man_value;
  int gain;
  Bitboard lifted;     // the mover and a pawn taken en passant
  Bitboard attackers;  // the pieces of both colours that attack to (exchange_lists)
  AttackList lists[2];
};

void exchange_begin(Exchange& x, Move move, const Board& board) {
  x.from = move.from();
  x.to = move.to();
  Piece man = board.cells[x.from].piece();
  x.me = colour_of(man);
  x.opp = ~x.me;
  x.en_passant = move.kind() == MOVE_EN_PASSANT;
  if (move.kind() == MOVE_PROMOTE) man = move_promotion_piece(move);
  x.man_value = PIECE_VALUE[man];

  x.gain = board.cells[x.to] != CELL_EMPTY ? PIECE_VALUE[board.cells[x.to]] : 0;
  if (move.kind() == MOVE_PROMOTE) x.gain += PIECE_VALUE[move_promotion_piece(move)] - PAWN_VALUE;
  if (x.en_passant) x.gain += PAWN_VALUE;

  x.lifted = bit_of(x.from);
  if (x.en_passant) x.lifted |= bit_of(en_passant_pawn_square(x.to));
}

// Every man of the opponent's that takes part in the exchange. With the
// mover (and a pawn taken en passant) off the board, the pieces that attack
// to are the direct attackers and the men behind them; the move's path is
// empty, so nothing else changes.
Bitboard exchange_theirs(const Exchange& x, const Board& board) {
  return (piece_attackers(board, to_square64(x.to), all_men(board) & ~x.lifted) &
          board.occupied[x.opp]) |
         pawn_attackers(board, x.to, x.opp);
}

// The PIECE_ORDER of the opponent's least valuable man in exchange_theirs,
// -1 for none: kind by kind, with a slider lookup only where it is needed.
int exchange_least_order(const Exchange& x, const Board& board) {
  if (pawn_attackers(board, x.to, x.opp)) return ORDER_PAWN;
  const Square64 to64 = to_square64(x.to);
  const Bitboard theirs = board.occupied[x.opp];
  if (KNIGHT_ATTACKS[to64] & board.kind_bits[ORDER_KNIGHT] & theirs) return ORDER_KNIGHT;
  const Bitboard occupied = all_men(board) & ~x.lifted;
  const Bitboard diagonal = bishop_attacks(to64, occupied) & theirs;
  if (diagonal & board.kind_bits[ORDER_BISHOP]) return ORDER_BISHOP;
  const Bitboard straight = rook_attacks(to64, occupied) & theirs;
  if (straight & board.kind_bits[ORDER_ROOK]) return ORDER_ROOK;
  if ((diagonal | straight) & board.kind_bits[ORDER_QUEEN]) return ORDER_QUEEN;
  if (KING_ATTACKS[to64] & board.kind_bits[ORDER_KING] & theirs) return ORDER_KING;
  return -1;
}

// The attack lists as far as the opponent's attackers (the mover's own
// holding only a man behind the mover), in the order the exchange plays them.
void exchange_lists(Exchange& x, const Board& board) {
  x.attackers = piece_attackers(board, to_square64(x.to), all_men(board));
  x.lists[0].count = x.lists[1].count = 0;
  attacker_add_xray(x.lists, board, x.from, x.to);
  if (x.en_passant) attacker_add_xray(x.lists, board, en_passant_pawn_square(x.to), x.to);
  attackers_add_set(x.lists[x.opp], board, x.to, x.opp, x.attackers);
}

// The rest of the exchange, once the opponent has an attacker: what the
// opponent's replies win back.
int exchange_finish(Exchange& x, const Board& board) {
  attackers_add_set(x.lists[x.me], board, x.to, x.me, x.attackers);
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
  // From the lists alone: the tests hold see_not_losing's shortcuts against it.
  exchange_lists(x, board);
  if (x.lists[x.opp].count == 0) return x.gain;
  return x.gain - exchange_finish(x, board);
}

bool see_not_losing(Move move, const Board& board) {
  Exchange x;
  exchange_begin(x, move, board);
  // A pawn that takes on its last row raises the values of the exchange.
  if (SQUARE_IS_PROMOTE[x.to] &&
      (pawn_attackers(board, x.to, WHITE) | pawn_attackers(board, x.to, BLACK))) {
    if (!exchange_theirs(x, board)) return true;
    exchange_lists(x, board);
    return x.gain - exchange_finish(x, board) >= 0;
  }
  // Otherwise nothing raises a value during the exchange, so what the
  // opponent wins back lies between the mover's value less that of the
  // opponent's first (least valuable) capturer and the mover's value.
  if (x.gain >= x.man_value) return true;
  const int least = exchange_least_order(x, board);
  if (least < 0) return true;
  if (x.man_value - PIECE_VALUE[PIECE_FROM_12[2 * least + x.opp]] > x.gain) return false;
  // Now the opponent's first capture pays unless the mover takes back.
  // The mover's men that could ever take part, with every man of the
  // opponent's gone (a superset of those left after any first capture):
  const Bitboard theirs = exchange_theirs(x, board);
  const Square64 to64 = to_square64(x.to);
  const Bitboard others = all_men(board) & ~x.lifted & ~theirs;
  const Bitboard ours = ((piece_attackers(board, to64, others) & board.occupied[x.me]) |
                         pawn_attackers(board, x.to, x.me)) &
                        ~bit_of(x.from);
  if (!ours) return false;
  // A king taken ends the exchange, however it is answered.
  if (x.man_value == KING_VALUE) return false;
  // A lone capturer, taken back, with no man of the opponent's behind any
  // of the men on the square's lines: the mover keeps at least the gain.
  if (!(theirs & (theirs - 1)) &&
      !(piece_attackers(board, to64, others & ~ours) & board.occupied[x.opp] & ~theirs))
    return true;
  exchange_lists(x, board);
  return x.gain - exchange_finish(x, board) >= 0;
}

void attacker_add_xray_walk(AttackList lists[2], const Board& board, Square from, Square to) {
  const int step = delta_line_step(to - from);
  if (step == 0) return;
  Square s = from - step;
  while (board.cells[s] == CELL_EMPTY) s -= step;
  const Cell code = board.cells[s];
  if (code == CELL_EDGE) return;  // shares its value with KNIGHT_FLAG, never a slider
  if (code & step_mask(step)) attacker_add(lists[colour_of(code.piece())], s, board);
}

void attackers_collect_walk(AttackList& list, const Board& board, Square to, Colour colour) {
  for (const Square* p = board.piece_list[colour]; *p; ++p) {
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
