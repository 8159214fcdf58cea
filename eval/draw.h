// Endgame draw knowledge: dead draws for the search, and the scale factors of
// the evaluation lowered for endings the stronger side can hardly win.
#pragma once

#include "board/board.h"
#include "eval/material.h"
#include "eval/params.h"
#include "eval/pawn.h"

// A dead draw with at most four men; the material entry comes from the table.
bool recognize_draw(const Board& board, MaterialTable& table);
// Lowers mul[colour] to 0 or 1; never raises it. It reads no parameter: each
// set's evaluation has its own copy only so that every copy is inlined there.
template <const EvalParams& S = EVAL_PARAMS_DESCRIBED>
void eval_draw_scaling(const Board& board, const MaterialInfo& mat, const PawnInfo& pawn,
                       int mul[2], EvalSet<S> set = {});

// The colour has a bishop (not a queen) on a square of the colour of square.
bool bishop_on_colour(const Board& board, Square square, Colour colour);

// Tests on normal-form squares: the pawn's owner plays up the board, pawn on files a-d.
// t: the pawn's owner is to move.
bool kpk_is_draw(Square pawn, Square attacker_king, Square defender_king, bool t);
bool kbpk_is_draw(Square pawn, Square bishop, Square defender_king);
bool kpkq_is_draw(Square K, Square P, Square k, Square q, bool t);
bool kpkr_is_draw(Square K, Square P, Square k, Square r, bool t);
bool kpkb_is_draw(Square K, Square P, Square k, Square b);
bool kpkn_is_draw(Square K, Square P, Square k, Square n);
bool knpk_is_draw(Square K, Square N, Square P, Square k);
bool krpkr_is_draw(Square K, Square R, Square P, Square k, Square r);
bool kbpkb_is_draw(Square K, Square B, Square P, Square k, Square b);
