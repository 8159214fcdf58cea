// Quiet moves that give check, built from the geometry around the enemy king.
#pragma once

#include "board/board.h"
#include "board/movegen.h"

// Not in check. Discovered checks, direct piece checks, pawn steps, castling.
void gen_checking_quiets(MoveList& list, Board& board);
// Own men between an own slider and the enemy king, then 0 (at most 8 + 1).
void find_discovery_blockers(Square* out, const Board& board);
