// User weights are percentages (0..400) turned into 256ths.
#pragma once

constexpr int eval_weight_from_percent(int percent) { return (percent * 256 + 50) / 100; }

// value * weight / 256, truncating toward zero as C++ division does.
constexpr int eval_apply_weight(int value, int weight) { return value * weight / 256; }

// One weight as the evaluation applies it: 256ths.
inline constexpr int WEIGHT_UNIT = 256;

// The five user weights in 256ths: those of the options, which the engine
// sets on each search's evaluation context.
struct EvalScales {
  int material = WEIGHT_UNIT, pawn = WEIGHT_UNIT, activity = WEIGHT_UNIT, king = WEIGHT_UNIT,
      passed = WEIGHT_UNIT;
};
