// The evaluation's caches: the material and pawn tables it fills and the
// cache of whole evaluations, with their hit counts, and the parameter set
// the evaluation uses, with the user weights and the piece-square table they
// shape. Each searching thread owns one.
#pragma once

#include "board/board.h"
#include "board/pst_table.h"
#include "eval/eval_cache.h"
#include "eval/material.h"
#include "eval/params.h"
#include "eval/pawn.h"

struct EvalTrace;

struct EvalContext {
  // Every table cold; fatal when memory is short.
  EvalContext();
  ~EvalContext();
  EvalContext(const EvalContext&) = delete;
  EvalContext& operator=(const EvalContext&) = delete;

  // Every entry empty and the counts at 0, as after construction.
  void clear();
  // New user weights and the piece-square table they shape; every table
  // starts empty, since its entries hold the old. Boards already claimed
  // (claim) are to be claimed again.
  void set_scales(const EvalScales& new_scales);
  // Makes board sum its men over this context's piece-square table, as the
  // evaluation expects of every board it is given.
  void claim(Board& board) const { board_use_pst(board, pst); }

  MaterialTable material{};
  PawnTable pawn{};
  // Cleared wherever the transposition table is, so that a fresh table
  // means a fresh search.
  EvalCache cache{};
  // EVAL_PARAMS_DESCRIBED, EVAL_PARAMS_TUNED or a set of the caller's (the
  // tuner's working copy), which outlives the context's use of it; changed
  // only through eval_context_use_params, which keeps the tables' sets equal
  // to it.
  const EvalParams* params = &EVAL_PARAMS_DESCRIBED;
  // The evaluation compiled for params, called without a test of the set.
  int (*terms)(const Board&, EvalContext&, EvalTrace*);
  EvalScales scales;
  PieceSquareTable pst;
};

// Makes the context evaluate with params (one of the sets above); a change
// of set empties the caches, whose entries the old set computed.
void eval_context_use_params(EvalContext& context, const EvalParams& params);
