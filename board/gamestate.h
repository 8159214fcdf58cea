// Game-state tests: checkmate, stalemate, fifty moves and repetition.
#pragma once

#include "board/board.h"
#include "board/key_history.h"

bool board_checkmated(const Board& board);
bool board_stalemated(Board& board);
// The search's draw test: the fifty-move rule, or a repetition on the line.
bool board_draw_by_rule(const Board& board, const KeyLine& line);
bool board_fifty_moves(const Board& board);
// The position stood twice before in the game (or on a line from it).
bool board_third_repetition(const Board& board, const KeyLine& before);
bool board_third_repetition(const Board& board, const KeyHistory& history);
