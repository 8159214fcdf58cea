// Piece activity (mobility, rook files, seventh rank) and trapped-piece patterns.
#pragma once

#include "board/board.h"
#include "eval/king_safety.h"
#include "eval/material.h"
#include "eval/params.h"
#include "eval/pawn.h"

// Adds weighted White-minus-Black amounts to the two accumulators, and
// counts the attacks on the king zones into zone.
template <const EvalParams& S = EVAL_PARAMS_DESCRIBED>
void eval_piece_activity(const Board& board, const MaterialInfo& mat, const PawnInfo& pawn,
                         int weight, KingZoneAttacks& zone, int& opening, int& endgame,
                         EvalSet<S> set = {});
// Adds raw amounts for fixed trapped and blocked placements.
template <const EvalParams& S = EVAL_PARAMS_DESCRIBED>
void eval_trapped_pieces(const Board& board, int& opening, int& endgame, EvalSet<S> set = {});
