#include "engine/search_options.h"

#include "engine/options.h"
#include "search/records.h"
#include "search/team.h"

// The search's own limits are the options' announced ranges.
static_assert(opt::THREADS.row().max == THREADS_MAX);
static_assert(opt::MULTIPV.row().max == MULTIPV_MAX);

// A GUI keeps to the announced ranges, but a typed "setoption" need not: a
// negative or huge reduction, or dozens of check plies, would let the tree
// grow without end, so every spin is read held to its range.
SearchParams search_params_from_options(const Options& o) {
  SearchParams p;
  const NullMoveMode null_mode = o.get(opt::NULL_MOVE_PRUNING);
  p.use_null = null_mode != NullMoveMode::NEVER;
  p.null_fail_high_only = null_mode == NullMoveMode::FAIL_HIGH;
  p.null_reduction = o.get(opt::NULL_MOVE_REDUCTION);

  const VerificationMode verify_mode = o.get(opt::VERIFICATION_SEARCH);
  p.use_verification = verify_mode != VerificationMode::NEVER;
  p.verification_endgame_only = verify_mode != VerificationMode::ALWAYS;
  p.verification_reduction = o.get(opt::VERIFICATION_REDUCTION);

  p.use_history_pruning = o.get(opt::HISTORY_PRUNING);
  p.history_threshold = (o.get(opt::HISTORY_THRESHOLD) * HISTORY_THRESHOLD_SCALE + 50) / 100;
  p.use_futility = o.get(opt::FUTILITY_PRUNING);
  p.futility_margin = o.get(opt::FUTILITY_MARGIN);
  p.use_delta = o.get(opt::DELTA_PRUNING);
  p.delta_margin = o.get(opt::DELTA_MARGIN);
  p.qs_check_plies = o.get(opt::QS_CHECK_PLIES);
  p.qs_check_depth = 1 - p.qs_check_plies;
  // The levels of a limited strength keep the described search.
  p.modern = o.get(opt::MODERN_SEARCH) && !o.get(opt::LIMIT_STRENGTH);
  return p;
}

double move_overhead_from_options(const Options& o) { return o.get(opt::MOVE_OVERHEAD) * 0.001; }

int search_threads_from_options(const Options& o) { return o.get(opt::THREADS); }

int multipv_from_options(const Options& o) { return o.get(opt::MULTIPV); }

EvalWeights eval_weights_from_options(const Options& o) {
  EvalWeights w;
  w.material = o.get(opt::MATERIAL);
  w.pawn = o.get(opt::PAWN_STRUCTURE);
  w.activity = o.get(opt::PIECE_ACTIVITY);
  w.king = o.get(opt::KING_SAFETY);
  w.passed = o.get(opt::PASSED_PAWNS);
  return w;
}
