#include "eval/startup.h"

#include "board/tables_init.h"
#include "eval/eval.h"
#include "eval/material.h"
#include "eval/pawn.h"
#include "eval/pawn_bits.h"
#include "eval/pst.h"
#include "search/score.h"

void eval_standalone_init(const EvalWeights& w) {
  static const bool tables_done = [] {
    board_tables_init();
    pawn_bit_tables_init();
    piece_values_init();
    return true;
  }();
  (void)tables_done;
  pawn_table_init(w.pawn);
  pawn_table_alloc();
  material_table_init(w.material);
  material_table_alloc();
  pst_build(w.activity, w.king, w.pawn);
  eval_weights_init(w.activity, w.king, w.passed);
}
