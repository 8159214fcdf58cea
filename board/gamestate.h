// Game-state tests: checkmate, stalemate, fifty moves and repetition.
#pragma once

#include "board/board.h"

bool board_checkmated(const Board& board);
bool board_stalemated(Board& board);
bool board_draw_by_rule(const Board& board);  // the search's draw test
bool board_fifty_moves(const Board& board);
bool board_third_repetition(const Board& board);
