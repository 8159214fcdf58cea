// What the search and the evaluation take from the options.
#pragma once

#include "engine/options.h"
#include "eval/startup.h"
#include "search/params.h"

// The search parameters for one "go", each held to its announced range.
SearchParams search_params_from_options(const Options& options);
// "Move Overhead" in seconds, held to its announced 0..5000 ms.
double move_overhead_from_options(const Options& options);
// Search threads and best lines as set, held to 1..64 (the nearest end).
int search_threads_from_options(const Options& options);
int multipv_from_options(const Options& options);
// The five evaluation weights, each held to its announced range.
EvalWeights eval_weights_from_options(const Options& options);
