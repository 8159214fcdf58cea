// FEN reading (strict about layout, lenient about rights and en passant that
// do not fit the men) and writing.
#pragma once

#include <cstddef>

#include "board/board.h"

inline constexpr std::size_t FEN_BUFFER_SIZE = 92;

// Returns only with a complete, valid board; any fault is fatal
// ("board_from_fen(): bad FEN (pos=%d)") and leaves the board untouched.
void board_from_fen(Board& board, const char* text);
bool fen_write(const Board& board, char* buffer, std::size_t size);
