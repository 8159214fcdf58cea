// The evaluation's numbers for the modern search (zemrak-tune fit writes
// this file; docs/tuning.md tells how). Still the described numbers: the
// fitted candidate, eval/params_fitted.h, takes their place once its test in
// games passes (docs/tuning.md has the games so far).
#pragma once

#include "eval/params.h"

inline constexpr EvalParams EVAL_PARAMS_TUNED = [] {
  EvalParams p = EVAL_PARAMS_DESCRIBED;
  return eval_params_derived(p);
}();
