// Passed pawns: rank bonus, safe advance, king distances, unstoppable runners.
#pragma once

#include "board/board.h"
#include "eval/params.h"
#include "eval/pawn.h"

template <const EvalParams& S = EVAL_PARAMS_DESCRIBED>
void eval_passed_pawns(const Board& board, const PawnInfo& pawn, int weight, int& opening,
                       int& endgame, EvalSet<S> set = {});

bool passer_unstoppable(const Board& board, Square square, Colour colour);
bool passer_king_escort(const Board& board, Square square, Colour colour);
bool passer_free(const Board& board, Square square, Colour colour);
