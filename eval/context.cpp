#include "eval/context.h"

EvalContext::EvalContext() {
  material_table_alloc(material);
  pawn_table_alloc(pawn);
}

EvalContext::~EvalContext() {
  material_table_free(material);
  pawn_table_free(pawn);
}

void EvalContext::clear() {
  material_table_clear(material);
  pawn_table_clear(pawn);
}
