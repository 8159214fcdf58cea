// The evaluation's numbers fitted to game results for the modern search
// (tools/tuner.cpp writes this file; docs/tuning.md tells how it was made).
#pragma once

#include "eval/params.h"

inline constexpr EvalParams EVAL_PARAMS_TUNED = [] {
  EvalParams p = EVAL_PARAMS_DESCRIBED;
  return eval_params_derived(p);
}();
