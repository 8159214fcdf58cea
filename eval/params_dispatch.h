// From a parameter set chosen at run time to the evaluation compiled for it:
// each set has its own instance of the terms, so that the described one
// reads its numbers as constants, as it did before there were sets.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "eval/params.h"
#include "eval/params_tuned.h"

// f.template operator()<P>() for the set params points to.
template <class F>
decltype(auto) with_eval_params(const EvalParams* params, F&& f) {
  if (params == &EVAL_PARAMS_DESCRIBED) [[likely]]
    return f.template operator()<EVAL_PARAMS_DESCRIBED>();
  if (params == &EVAL_PARAMS_TUNED) return f.template operator()<EVAL_PARAMS_TUNED>();
  if (params != &eval_params_tuning) {
    std::fprintf(stderr, "zemrak: evaluation parameters of no known set\n");
    std::abort();
  }
  return f.template operator()<eval_params_tuning>();
}

// Explicit instantiations of a template over the three sets.
#define EVAL_PARAMS_INSTANTIATE(result, name, parameters) \
  template result name<EVAL_PARAMS_DESCRIBED> parameters; \
  template result name<EVAL_PARAMS_TUNED> parameters;     \
  template result name<eval_params_tuning> parameters
