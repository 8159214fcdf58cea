// The evaluation's set-up for tools and tests that run without the UCI front
// end (which reads these weights from its options).
#pragma once

// The five evaluation weights, in percent.
struct EvalWeights {
  int material = 100, pawn = 100, activity = 100, king = 100, passed = 100;
};

// The start-up tables once, then fresh (cold) pawn and material tables, the
// piece-square tables and the evaluation weights, in the engine's order.
void eval_standalone_init(const EvalWeights& weights = {});
