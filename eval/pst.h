// The piece-square tables: built once from three user weights into the
// board's PST storage, which the board's running sums read.
#pragma once

#include "board/pst_table.h"

// Fills PST from the "Piece Activity", "King Safety" and "Pawn Structure"
// option values (percentages, 100 = normal).
void pst_build(int activity_percent, int king_percent, int pawn_percent);
