// The piece-square tables: the described one built once from three user
// weights into the board's PST storage, which the board's running sums read;
// the sum of another set's table is taken from the men at each evaluation.
#pragma once

#include "board/board.h"
#include "board/pst_table.h"
#include "eval/params.h"
#include "eval/weight.h"

// Fills PST from the "Piece Activity", "King Safety" and "Pawn Structure"
// option values (percentages, 100 = normal).
void pst_build(int activity_percent, int king_percent, int pawn_percent);

// White's sums over the men of P's table, with the user weights the
// described table is built with (applied to the sums, not to each entry).
template <const EvalParams& P>
void pst_sum_of_men(const Board& board, const EvalScales& scales, int& opening, int& endgame);
