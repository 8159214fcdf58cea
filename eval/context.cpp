/*
 * Ties three evaluation tables to one owner, so that they are allocated, cleared and freed
 * together.
 */
#include "eval/context.h"

EvalContext::EvalContext() {
  material_table_alloc(material);
  pawn_table_alloc(pawn);
  eval_cache_alloc(cache);
}

EvalContext::~EvalContext() {
  material_table_free(material);
  pawn_table_free(pawn);
  eval_cache_free(cache);
}

void EvalContext::clear() {
  material_table_clear(material);
  pawn_table_clear(pawn);
  eval_cache_clear(cache);
}
