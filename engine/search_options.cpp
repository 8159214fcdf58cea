#include "engine/search_options.h"

#include "engine/options.h"
#include "search/records.h"
#include "search/team.h"

namespace {

// A number option limited to its announced range. A GUI keeps to the range,
// but a typed "setoption" need not: a negative or huge reduction, or dozens
// of check plies, would let the tree grow without end.
int option_int_in(const char* name, int low, int high) {
  const int v = option_get_int(name);
  return v < low ? low : v > high ? high : v;
}

}  // namespace

SearchParams search_params_from_options() {
  SearchParams p;
  // An unknown combo word counts as the default ("Fail High", "Endgame").
  const char* null_mode = option_get_string("NullMove Pruning");
  const bool null_always = string_equal_nocase(null_mode, "Always");
  const bool null_never = string_equal_nocase(null_mode, "Never");
  p.use_null = !null_never;
  p.null_fail_high_only = !null_always && !null_never;
  p.null_reduction = option_int_in("NullMove Reduction", 1, 3);

  const char* verify_mode = option_get_string("Verification Search");
  const bool verify_always = string_equal_nocase(verify_mode, "Always");
  const bool verify_never = string_equal_nocase(verify_mode, "Never");
  p.use_verification = !verify_never;
  p.verification_endgame_only = !verify_always;
  p.verification_reduction = option_int_in("Verification Reduction", 1, 6);

  p.use_history_pruning = option_get_bool("History Pruning");
  p.history_threshold =
      (option_int_in("History Threshold", 0, 100) * HISTORY_THRESHOLD_SCALE + 50) / 100;
  p.use_futility = option_get_bool("Futility Pruning");
  p.futility_margin = option_int_in("Futility Margin", 0, 500);
  p.use_delta = option_get_bool("Delta Pruning");
  p.delta_margin = option_int_in("Delta Margin", 0, 500);
  p.qs_check_plies = option_int_in("Quiescence Check Plies", 0, 2);
  p.qs_check_depth = 1 - p.qs_check_plies;
  return p;
}

double move_overhead_from_options() { return option_int_in("Move Overhead", 0, 5000) * 0.001; }

int search_threads_from_options() { return option_int_in("Threads", 1, THREADS_MAX); }

int multipv_from_options() { return option_int_in("MultiPV", 1, MULTIPV_MAX); }

EvalWeights eval_weights_from_options() {
  EvalWeights w;
  w.material = option_get_int("Material");
  w.pawn = option_get_int("Pawn Structure");
  w.activity = option_get_int("Piece Activity");
  w.king = option_get_int("King Safety");
  w.passed = option_get_int("Passed Pawns");
  return w;
}
