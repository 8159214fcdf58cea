// Check evasions and the legality tests of single moves.
#pragma once

#include "board/attacks.h"
#include "board/board.h"
#include "board/move.h"
#include "board/movegen.h"

// info: the position's CheckInfo, count >= 1.
void gen_evasions_legal(MoveList& list, const Board& board, const CheckInfo& info);
void gen_evasions_pseudo(MoveList& list, const Board& board, const CheckInfo& info);
bool any_legal_evasion(const Board& board, const CheckInfo& info);

// For a pseudo-legal move while not in check.
bool is_legal_given_pseudo(Move move, Board& board);
// For moves that come from no generator (hash move, killers).
bool is_pseudo_move(Move move, Board& board);
bool is_pseudo_quiet(Move move, Board& board);
bool move_in_generated_list(Move move, Board& board);
