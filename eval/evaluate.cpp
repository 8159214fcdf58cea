#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "board/values.h"
#include "eval/activity.h"
#include "eval/context.h"
#include "eval/draw.h"
#include "eval/eval.h"
#include "eval/eval_cache.h"
#include "eval/king_safety.h"
#include "eval/material.h"
#include "eval/params_dispatch.h"
#include "eval/passed.h"
#include "eval/pawn.h"
#include "eval/pst.h"
#include "eval/weight.h"

namespace {

constexpr int OPPOSITE_BISHOPS_FACTOR = 8;

// Records what a term added to the two accumulators.
struct TermMark {
  EvalTrace* trace;
  const int& opening;
  const int& endgame;
  int op0, eg0;
  TermMark(EvalTrace* t, const int& op, const int& eg)
      : trace(t), opening(op), endgame(eg), op0(op), eg0(eg) {}
  void done(EvalTerm term) {
    if (!trace) return;
    trace->term[term][0] = opening - op0;
    trace->term[term][1] = endgame - eg0;
    // The base moves up, so the next term is credited with its own share alone.
    op0 = opening;
    eg0 = endgame;
  }
};

// The file is in the low four bits and the rank in the next four, so bit 0 of the folded xor tells
// whether the parity of file plus rank differs. 0x44 and 0x55 give x = 0x11 and the same colour;
// 0x44 and 0x45 differ.
bool squares_differ_in_colour(Square a, Square b) {
  const int x = a ^ b;
  return ((x ^ (x >> 4)) & 1) != 0;
}

}  // namespace

int eval_scale(int score, const int mul[2]) {
  if (score > 0) return score * mul[WHITE] / 16;
  if (score < 0) return score * mul[BLACK] / 16;
  return 0;
}

namespace {

template <const EvalParams& S>
int evaluate_terms_of(const Board& board, EvalContext& context, EvalTrace* trace) {
  const EvalSet<S> set(*context.params);
  const EvalParams& P = set.params();
  if (trace) std::memset(trace, 0, sizeof *trace);

  MaterialInfo mat;
  material_probe(context.material, mat, board);
  int mul[2] = {mat.mul[WHITE], mat.mul[BLACK]};

  int opening = board.pst_opening + mat.opening;
  int endgame = board.pst_endgame + mat.endgame;
  // Another set's table: its sum in place of the board's.
  int pst_opening = 0, pst_endgame = 0;
  if (!P.pst_from_board) {
    pst_sum_of_men<S>(board, context.scales, pst_opening, pst_endgame, set);
    opening += pst_opening - board.pst_opening;
    endgame += pst_endgame - board.pst_endgame;
  }
  PawnInfo pawn;
  pawn_probe(context.pawn, pawn, board);
  opening += pawn.opening;
  endgame += pawn.endgame;

  eval_draw_scaling<S>(board, mat, pawn, mul, set);
  for (const Colour c : COLOURS) mul[c] = std::min<int>(mul[c], mat.mul[c]);

  if (trace) {
    trace->term[TERM_MATERIAL][0] = mat.opening;
    trace->term[TERM_MATERIAL][1] = mat.endgame;
    trace->term[TERM_PST][0] = P.pst_from_board ? board.pst_opening : pst_opening;
    trace->term[TERM_PST][1] = P.pst_from_board ? board.pst_endgame : pst_endgame;
    trace->term[TERM_PAWNS][0] = pawn.opening;
    trace->term[TERM_PAWNS][1] = pawn.endgame;
    trace->phase = mat.phase;
    trace->recog = mat.recog;
    trace->mul[WHITE] = mul[WHITE];
    trace->mul[BLACK] = mul[BLACK];
  }
  if (mul[WHITE] == 0 && mul[BLACK] == 0) {
    if (trace) trace->drawn = true;
    return VALUE_DRAW;
  }

  TermMark mark(trace, opening, endgame);
  KingZoneAttacks zone;
  const EvalScales scales = context.scales;
  eval_piece_activity<S>(board, mat, pawn, scales.activity, zone, opening, endgame, set);
  mark.done(TERM_ACTIVITY);
  eval_king_safety<S>(board, mat, pawn, zone, scales.king, opening, set);
  mark.done(TERM_KING_SAFETY);
  eval_passed_pawns<S>(board, pawn, scales.passed, opening, endgame, set);
  mark.done(TERM_PASSED);
  eval_trapped_pieces<S>(board, opening, endgame, set);
  mark.done(TERM_TRAPPED);

  int score = ((256 - mat.phase) * opening + mat.phase * endgame) / 256;

  if ((mat.flags & MF_SINGLE_BISHOPS) &&
      squares_differ_in_colour(board.piece_list[WHITE][1], board.piece_list[BLACK][1]))
    for (int& m : mul)
      if (m == 16) m = OPPOSITE_BISHOPS_FACTOR;

  if (trace) {
    trace->blended = score;
    trace->mul[WHITE] = mul[WHITE];
    trace->mul[BLACK] = mul[BLACK];
  }

  score = std::clamp(eval_scale(score, mul), -VALUE_EVAL_INF, VALUE_EVAL_INF);
  if (trace) trace->white_score = score;
  return board.side_to_move == BLACK ? -score : score;
}

}  // namespace

EvaluateTerms evaluate_terms_function(const EvalParams& params) {
  return with_eval_params(&params, []<const EvalParams & S> { return &evaluate_terms_of<S>; });
}

int evaluate_terms(const Board& board, EvalContext& context, EvalTrace* trace) {
  return context.terms(board, context, trace);
}

int evaluate(const Board& board, EvalContext& context, EvalTrace* trace) {
  // A trace wants the terms: computed, never looked up.
  if (trace) return evaluate_terms(board, context, trace);
  const int cached = eval_cache_probe(context.cache, board.hash);
  if (cached != EVAL_CACHE_MISS) return cached;
  const int value = evaluate_terms(board, context, nullptr);
  eval_cache_store(context.cache, board.hash, value);
  return value;
}
