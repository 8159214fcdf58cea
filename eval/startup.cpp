#include "eval/startup.h"

#include <algorithm>

#include "board/tables_init.h"
#include "eval/eval.h"
#include "eval/material.h"
#include "eval/pawn.h"

namespace {

constexpr int WEIGHT_MAX = 400;

int weight_in_range(int percent) { return std::clamp(percent, 0, WEIGHT_MAX); }

}  // namespace

void fixed_tables_init() {
  // A static local is initialised once, even with concurrent callers; later calls fall straight
  // through.
  static const bool done = [] {
    board_tables_init();
    return true;
  }();
  (void)done;
}

EvalScales eval_scales(const EvalWeights& weights) {
  const auto scale = [](int percent) { return eval_weight_from_percent(weight_in_range(percent)); };
  return {scale(weights.material), scale(weights.pawn), scale(weights.activity),
          scale(weights.king), scale(weights.passed)};
}
