/*
 * Builds the fixed board tables, then clamps each percentage and hands it to the parts it shapes.
 * The pawn and activity weights each go to two places, so both uses see the same clamped number.
 */
#include "eval/startup.h"

#include <algorithm>

#include "board/tables_init.h"
#include "eval/eval.h"
#include "eval/material.h"
#include "eval/pawn.h"
#include "eval/pst.h"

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

void startup_tables_init(const EvalWeights& weights) {
  fixed_tables_init();
  const int material = weight_in_range(weights.material);
  const int pawn = weight_in_range(weights.pawn);
  const int activity = weight_in_range(weights.activity);
  const int king = weight_in_range(weights.king);
  const int passed = weight_in_range(weights.passed);
  pawn_weight_init(pawn);
  material_weight_init(material);
  pst_build(activity, king, pawn);
  eval_weights_init(activity, king, passed);
}
