#include "eval/context.h"

#include "eval/eval.h"
#include "eval/pst.h"

EvalContext::EvalContext() : terms(evaluate_terms_function(EVAL_PARAMS_DESCRIBED)) {
  material_table_alloc(material);
  pawn_table_alloc(pawn);
  eval_cache_alloc(cache);
  pst_build(pst, scales);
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

void EvalContext::set_scales(const EvalScales& new_scales) {
  scales = new_scales;
  material.weight = scales.material;
  pawn.weight = scales.pawn;
  pst_build(pst, scales);
  clear();
}

void eval_context_use_params(EvalContext& context, const EvalParams& params) {
  if (context.params == &params) return;
  context.params = &params;
  context.terms = evaluate_terms_function(params);
  context.material.params = &params;
  context.pawn.params = &params;
  context.clear();
}
