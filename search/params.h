// Search parameters read from the options at the start of every search.
#pragma once

#include "board/board.h"
#include "board/movegen.h"

struct SearchParams {
  bool use_null;
  bool null_fail_high_only;
  int null_reduction;
  bool use_verification;
  bool verification_endgame_only;
  int verification_reduction;
  bool use_history_pruning;
  int history_threshold;  // in 16384ths
  bool use_futility;
  int futility_margin;
  bool use_delta;
  int delta_margin;
  int qs_check_plies;
  int qs_check_depth;  // 1 - qs_check_plies
};

extern SearchParams search_params;

void search_params_load(SearchParams& params);
// Loads the parameters and puts the root moves in their first order.
void search_setup(MoveList& root_list, const Board& board);
