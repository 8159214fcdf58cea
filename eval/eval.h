// The static evaluation: score of a position for the side to move.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "board/board.h"
#include "eval/params.h"

struct EvalContext;

// King-zone attack units by piece code: minor pieces 1, rooks 2, queens 4.
inline constexpr std::array<std::uint8_t, 256> KING_ATTACK_UNIT = [] {
  std::array<std::uint8_t, 256> t{};
  for (int code : {WHITE_KNIGHT, BLACK_KNIGHT, WHITE_BISHOP, BLACK_BISHOP}) t[code] = 1;
  for (int code : {WHITE_ROOK, BLACK_ROOK}) t[code] = 2;
  for (int code : {WHITE_QUEEN, BLACK_QUEEN}) t[code] = 4;
  return t;
}();

enum EvalTerm {
  TERM_MATERIAL,
  TERM_PST,
  TERM_PAWNS,
  TERM_ACTIVITY,
  TERM_KING_SAFETY,
  TERM_PASSED,
  TERM_TRAPPED,
  TERM_COUNT
};

// What evaluate saw, for display; every pair is (opening, endgame), White's view.
struct EvalTrace {
  int term[TERM_COUNT][2];
  int phase;
  int recog;
  int mul[2];       // after the draw tests and the opposite-bishop rule
  bool drawn;       // both factors 0: returned 0 before the terms
  int blended;      // after the phase blend, before scaling
  int white_score;  // after scaling and clamp
};

// White's score shrunk by the factor (sixteenths) of the side it favours,
// truncating toward zero.
int eval_scale(int score, const int mul[2]);

// Score for the side to move in [-VALUE_EVAL_INF, VALUE_EVAL_INF], with the
// material and pawn entries cached in the context. The search passes no
// trace; a trace only records, it never changes the result. Without a trace
// a position already evaluated is answered from the context's cache.
int evaluate(const Board& board, EvalContext& context, EvalTrace* trace = nullptr);
// evaluate_terms for one set of parameters (one of those of eval/context.h).
using EvaluateTerms = int (*)(const Board&, EvalContext&, EvalTrace*);
EvaluateTerms evaluate_terms_function(const EvalParams& params);

// The same score computed term by term, never from the cache of whole
// evaluations (nor stored in it).
int evaluate_terms(const Board& board, EvalContext& context, EvalTrace* trace = nullptr);
