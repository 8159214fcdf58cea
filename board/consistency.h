// A full check of the board's invariants, with keys and sums recomputed from
// the cells. For tests and debugging; far too slow for the search.
#pragma once

#include <cstddef>

#include "board/board.h"

// True when consistent; else false with the first fault described in why.
bool board_is_consistent(const Board& board, char* why = nullptr, std::size_t size = 0);
