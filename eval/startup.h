// The start-up of every table the board, the evaluation and the search read,
// in one place and one order, for the engine and for every tool alike.
#pragma once

// The five evaluation weights, in percent (the options' values).
struct EvalWeights {
  int material = 100, pawn = 100, activity = 100, king = 100, passed = 100;
};

// The tables that depend on nothing; only the first call builds them.
void fixed_tables_init();

#include "eval/weight.h"

// The weights in 256ths. Each is held to its announced range 0..400 first: a
// typed "setoption" can send any number, and the conversion to 256ths would
// overflow far beyond it.
EvalScales eval_scales(const EvalWeights& weights);
