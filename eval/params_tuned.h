// The evaluation's numbers for the modern search: the set fitted to game
// results (eval/params_fitted.h; docs/tuning.md tells how it was made and
// the games that selected it).
#pragma once

#include "eval/params_fitted.h"

inline constexpr EvalParams EVAL_PARAMS_TUNED = EVAL_PARAMS_FITTED;
