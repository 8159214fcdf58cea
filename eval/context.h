// The evaluation's caches: the material and pawn tables it fills and the
// cache of whole evaluations, with their hit counts. Each searching thread
// owns one; the weights the entries were computed with are process-wide and
// fixed at start-up.
#pragma once

#include "eval/eval_cache.h"
#include "eval/material.h"
#include "eval/pawn.h"

struct EvalContext {
  // Every table cold; fatal when memory is short.
  EvalContext();
  ~EvalContext();
  EvalContext(const EvalContext&) = delete;
  EvalContext& operator=(const EvalContext&) = delete;

  // Every entry empty and the counts at 0, as after construction.
  void clear();

  MaterialTable material{};
  PawnTable pawn{};
  // Cleared wherever the transposition table is, so that a fresh table
  // means a fresh search.
  EvalCache cache{};
};
