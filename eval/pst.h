// The piece-square tables: the described one built from three user weights
// into the table an evaluation context owns, which the running sums of the
// boards it evaluates read; the sum of another set's table is taken from the
// men at each evaluation.
#pragma once

#include "board/board.h"
#include "board/pst_table.h"
#include "eval/params.h"
#include "eval/weight.h"

// Fills table with the described set's entries, weighed by the "Piece
// Activity", "King Safety" and "Pawn Structure" weights of scales.
void pst_build(PieceSquareTable& table, const EvalScales& scales);

// White's sums over the men of P's table, with the user weights the
// described table is built with (applied to the sums, not to each entry).
template <const EvalParams& S>
void pst_sum_of_men(const Board& board, const EvalScales& scales, int& opening, int& endgame,
                    EvalSet<S> set);
