// From a parameter set chosen at run time to the evaluation compiled for it:
// each compiled-in set has its own instance of the terms, so that the
// described one reads its numbers as constants, as it did before there were
// sets; every other set (the tuner's) shares the run-time instance.
#pragma once

#include "eval/params.h"
#include "eval/params_tuned.h"

// f.template operator()<S>() for the instance S of the set params points to:
// its own for a compiled-in set, EVAL_PARAMS_RUN_TIME for any other (whose
// EvalSet the caller makes from *params).
template <class F>
decltype(auto) with_eval_params(const EvalParams* params, F&& f) {
  if (params == &EVAL_PARAMS_DESCRIBED) [[likely]]
    return f.template operator()<EVAL_PARAMS_DESCRIBED>();
  if (params == &EVAL_PARAMS_TUNED) return f.template operator()<EVAL_PARAMS_TUNED>();
  return f.template operator()<EVAL_PARAMS_RUN_TIME>();
}

// Explicit instantiations of a term over the three instances; parameters
// without the EvalSet, which comes last.
#define EVAL_PARAMS_ARGUMENTS(...) __VA_ARGS__
#define EVAL_PARAMS_INSTANTIATE(result, name, parameters)                       \
  template result name<EVAL_PARAMS_DESCRIBED>(EVAL_PARAMS_ARGUMENTS parameters, \
                                              EvalSet<EVAL_PARAMS_DESCRIBED>);  \
  template result name<EVAL_PARAMS_TUNED>(EVAL_PARAMS_ARGUMENTS parameters,     \
                                          EvalSet<EVAL_PARAMS_TUNED>);          \
  template result name<EVAL_PARAMS_RUN_TIME>(EVAL_PARAMS_ARGUMENTS parameters,  \
                                             EvalSet<EVAL_PARAMS_RUN_TIME>)
