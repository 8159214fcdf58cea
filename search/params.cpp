#include "search/params.h"

#include "engine/options.h"
#include "search/ordering.h"
#include "search/tt.h"

SearchParams search_params;

namespace {

// A number option limited to its announced range. A GUI keeps to the range,
// but a typed "setoption" need not: a negative or huge reduction, or dozens
// of check plies, would let the tree grow without end.
int option_int_in(const char* name, int low, int high) {
  const int v = option_get_int(name);
  return v < low ? low : v > high ? high : v;
}

}  // namespace

void search_params_load(SearchParams& p) {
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
  p.history_threshold = (option_int_in("History Threshold", 0, 100) * 16384 + 50) / 100;
  p.use_futility = option_get_bool("Futility Pruning");
  p.futility_margin = option_int_in("Futility Margin", 0, 500);
  p.use_delta = option_get_bool("Delta Pruning");
  p.delta_margin = option_int_in("Delta Margin", 0, 500);
  p.qs_check_plies = option_int_in("Quiescence Check Plies", 0, 2);
  p.qs_check_depth = 1 - p.qs_check_plies;
}

void search_setup(MoveList& root_list, const Board& board) {
  search_params_load(search_params);
  list_score_by_sort_key(root_list);
  list_sort(root_list);
  Move trans_move = MOVE_NONE;
  int min_depth, max_depth, min_value, max_value;
  if (!tt_probe(the_table, board.hash, trans_move, min_depth, max_depth, min_value, max_value))
    trans_move = MOVE_NONE;
  order_list(root_list, board, 0, trans_move);
  list_sort(root_list);
}
