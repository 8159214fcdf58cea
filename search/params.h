// The parameters of the pruning and quiescence rules. The defaults are those
// of the engine's options; the front end builds them from the options for
// every "go".
#pragma once

// History Threshold is a percentage; the picker rates moves in 16384ths.
inline constexpr int HISTORY_THRESHOLD_SCALE = 16384;

struct SearchParams {
  bool use_null = true;
  bool null_fail_high_only = true;
  int null_reduction = 3;
  bool use_verification = true;
  bool verification_endgame_only = true;
  int verification_reduction = 5;
  bool use_history_pruning = true;
  int history_threshold = (60 * HISTORY_THRESHOLD_SCALE + 50) / 100;  // in 16384ths
  bool use_futility = false;
  int futility_margin = 100;
  bool use_delta = false;
  int delta_margin = 50;
  int qs_check_plies = 1;
  int qs_check_depth = 0;  // 1 - qs_check_plies
  // The modern search mode (its own node search, time rules and ordering)
  // instead of the described one; the rules above do not apply to it.
  bool modern = false;

  bool operator==(const SearchParams&) const = default;
};
