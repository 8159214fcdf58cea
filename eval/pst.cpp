#include "eval/pst.h"

#include <bit>

#include "board/men_bits.h"
#include "eval/eval.h"
#include "eval/params_dispatch.h"
#include "eval/pawn.h"
#include "eval/weight.h"

namespace {

constexpr int PAWN = 0, KNIGHT = 2, BISHOP = 4, ROOK = 6, QUEEN = 8, KING = 10;

// Raw values of one kind before scaling: [square][stage].
using Raw = int[64][2];

void scale(PieceSquareTable& table, int kind, const Raw& raw, int opening_weight,
           int endgame_weight) {
  for (int s = 0; s < 64; ++s) {
    table.entry[kind][s][PST_OPENING] =
        static_cast<std::int16_t>(eval_apply_weight(raw[s][0], opening_weight));
    table.entry[kind][s][PST_ENDGAME] =
        static_cast<std::int16_t>(eval_apply_weight(raw[s][1], endgame_weight));
  }
}

}  // namespace

void pst_build(PieceSquareTable& table, const EvalScales& scales) {
  const int activity = scales.activity, king = scales.king, pawn = scales.pawn;
  const auto& raw = EVAL_PARAMS_DESCRIBED.pst;
  scale(table, PAWN, raw[0], pawn, pawn);
  scale(table, KNIGHT, raw[1], activity, activity);
  scale(table, BISHOP, raw[2], activity, activity);
  scale(table, ROOK, raw[3], activity, activity);
  scale(table, QUEEN, raw[4], activity, activity);
  scale(table, KING, raw[5], king, activity);

  auto& entry = table.entry;
  for (int k = 0; k < 12; k += 2)
    for (int s = 0; s < 64; ++s)
      for (int stage = 0; stage < 2; ++stage) entry[k + 1][s][stage] = -entry[k][s ^ 56][stage];
}

template <const EvalParams& S>
void pst_sum_of_men(const Board& board, const EvalScales& scales, int& opening, int& endgame,
                    EvalSet<S> set) {
  const EvalParams& P = set.params();
  // [pawns, pieces, king][stage], weighed as pst_build weighs the entries.
  int sum[3][2] = {};
  for (int kind = 0; kind < EVAL_KINDS; ++kind) {
    int* to = sum[kind == ORDER_PAWN ? 0 : kind == ORDER_KING ? 2 : 1];
    const Bitboard men = board.kind_bits[kind];
    for (Bitboard b = men & board.occupied[WHITE]; b; b &= b - 1) {
      const Square64 s = lowest_square(b);
      to[0] += P.pst[kind][s][0];
      to[1] += P.pst[kind][s][1];
    }
    for (Bitboard b = men & board.occupied[BLACK]; b; b &= b - 1) {
      const Square64 s = flip_rank(lowest_square(b));
      to[0] -= P.pst[kind][s][0];
      to[1] -= P.pst[kind][s][1];
    }
  }
  opening = eval_apply_weight(sum[0][0], scales.pawn) +
            eval_apply_weight(sum[1][0], scales.activity) +
            eval_apply_weight(sum[2][0], scales.king);
  endgame = eval_apply_weight(sum[0][1], scales.pawn) +
            eval_apply_weight(sum[1][1] + sum[2][1], scales.activity);
}

EVAL_PARAMS_INSTANTIATE(void, pst_sum_of_men, (const Board&, const EvalScales&, int&, int&));
