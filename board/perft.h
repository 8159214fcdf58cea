// Move-path counting, the generator's correctness signature.
#pragma once

#include <cstdint>

#include "board/board.h"

// Leaf moves are counted from the legal list ("bulk") unless full is set,
// which makes and unmakes every leaf.
std::uint64_t perft(Board& board, int depth, bool full);
