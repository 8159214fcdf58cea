#include "eval/passed.h"

#include "board/bitboard.h"
#include "board/geometry.h"
#include "board/men_bits.h"
#include "board/move.h"
#include "board/see.h"
#include "board/values.h"
#include "eval/eval.h"
#include "eval/params_dispatch.h"
#include "eval/pawn_bits.h"
#include "eval/weight.h"

namespace {

int dist(Square a, Square b) { return distance(a - b); }

// The men of colour by that reach to through the men of occupied.
Bitboard attackers(const Board& board, Square to, Colour by, Bitboard occupied) {
  const Square behind = to - PAWN_PUSH[by];
  const Bitboard pawns = (bit_of(behind + 1) | bit_of(behind - 1)) & board.kind_bits[ORDER_PAWN];
  return (pawns | piece_attackers(board, to_square64(to), occupied)) & board.occupied[by];
}

// The value of the least valuable man of a set that is not empty.
int least_value(const Board& board, Bitboard men) {
  int order = ORDER_PAWN;
  while (!(men & board.kind_bits[order])) ++order;
  return PIECE_VALUE[PIECE_FROM_12[2 * order]];
}

}  // namespace

namespace {

// passer_unstoppable, inlined into each set's evaluation.
[[gnu::always_inline]] inline bool unstoppable(const Board& board, Square square, Colour me) {
  const int col = column_of(square);
  // Any own man in front of the pawn blocks its run.
  for (Square s = square + PAWN_PUSH[me]; board.cells[s] != CELL_EDGE; s += PAWN_PUSH[me])
    if (board.cells[s] & (me + 1)) return false;
  Square from = square;
  if (relative_row(square, me) == RELATIVE_ROW_2) from += PAWN_PUSH[me];
  const Square promo = promotion_square(me, col);
  int d = dist(promo, from);
  if (board.side_to_move != me) ++d;
  return dist(promo, board.piece_list[~me][0]) > d;
}

}  // namespace

bool passer_unstoppable(const Board& board, Square square, Colour me) {
  return unstoppable(board, square, me);
}

bool passer_king_escort(const Board& board, Square square, Colour me) {
  const Square k = board.piece_list[me][0];
  const int col = column_of(square);
  const Square promo = promotion_square(me, col);
  if (dist(promo, k) > 1 || dist(square, k) > 1) return false;
  // A king on a rook pawn's own file only gets in its way.
  return !(column_of(k) == col && (col == COLUMN_A || col == COLUMN_H));
}

bool passer_free(const Board& board, Square square, Colour me) {
  const Square to = square + PAWN_PUSH[me];
  if (board.cells[to] != CELL_EMPTY) return false;
  // The exchange's certain outcomes, read from the board directly: with the
  // pawn gone from its square a rook or queen behind it sees through.
  const Bitboard occupied = all_men(board) ^ bit_of(square);
  const Bitboard takers = attackers(board, to, ~me, occupied);
  if (!takers) return true;  // nothing can take it
  // Nothing can take back, even through the takers: it is lost.
  if (!attackers(board, to, me, occupied & ~board.occupied[~me])) return false;
  // The cheapest taker is worth a pawn more than the cheapest man that takes
  // back at once: taking cannot win (unless a pawn taking back promotes, on
  // the last row).
  const Bitboard retakers = attackers(board, to, me, occupied);
  if (retakers && !SQUARE_IS_PROMOTE[to] &&
      least_value(board, takers) - least_value(board, retakers) >= PAWN_VALUE)
    return true;
  return see_not_losing(Move::make(square, to), board);
}

template <const EvalParams& S>
void eval_passed_pawns(const Board& board, const PawnInfo& pawn, int weight, int& opening,
                       int& endgame, EvalSet<S> set) {
  const EvalParams& P = set.params();
  // Often neither side has one, and both sums would be 0.
  if ((pawn.passed_bits[WHITE] | pawn.passed_bits[BLACK]) == 0) return;
  int op[2] = {0, 0}, eg[2] = {0, 0};
  for (const Colour me : COLOURS) {
    const Colour opp = ~me;
    const Square own_king = board.piece_list[me][0], enemy_king = board.piece_list[opp][0];
    for (unsigned files = pawn.passed_bits[me]; files; files &= files - 1) {
      const int col = BITS_LOWEST[files & -files];
      const int r = BITS_HIGHEST[board.pawn_rank_bits[me][col]];
      const Square square = square_make(col, r ^ RANK_FLIP[me]);
      const int F = PASSED_RANK_FACTOR[r];

      op[me] += P.passed_opening_min + (F * P.passed_opening_span + 128) / 256;
      eg[me] += P.passed_endgame_min;
      // Up to the third rank the factor is 0 and the span adds nothing: skip
      // its tests (the exchange evaluation among them).
      if (F == 0) continue;

      int span = P.passed_span_normal;
      if (board.piece_list_len[opp] <= 1) {
        if (unstoppable(board, square, me) || passer_king_escort(board, square, me))
          span = P.passed_span_unstoppable;
        else if (passer_free(board, square, me))
          span = P.passed_span_free;
      } else if (passer_free(board, square, me)) {
        span = P.passed_span_free;
      }
      const Square front = square + PAWN_PUSH[me];
      span += P.passed_enemy_king_step * dist(front, enemy_king) +
              P.passed_own_king_step * dist(front, own_king);

      if (span > 0) eg[me] += (F * span + 128) / 256;
    }
  }
  opening += eval_apply_weight(op[WHITE] - op[BLACK], weight);
  endgame += eval_apply_weight(eg[WHITE] - eg[BLACK], weight);
}

EVAL_PARAMS_INSTANTIATE(void, eval_passed_pawns, (const Board&, const PawnInfo&, int, int&, int&));
