// FEN reading (strict about layout, lenient about rights and en passant that
// do not fit the men) and writing.
#pragma once

#include <cstddef>

#include "board/board.h"

inline constexpr std::size_t FEN_BUFFER_SIZE = 92;

// True with a complete, valid board. Otherwise false, the board untouched and
// the reason in why: "bad FEN at character N: ..." (N counted from 1) for
// the text, "illegal position: ..." for what the set-up refuses.
// With chess960 the castling field may name rooks by file (Shredder-FEN and
// X-FEN) and a right the men cannot have is refused.
bool fen_read(Board& board, const char* text, char* why, std::size_t size, bool chess960 = false);
// The same for texts that must be good; any fault is fatal
// ("board_from_fen(): " and the reason).
void board_from_fen(Board& board, const char* text, bool chess960 = false);
// In Chess960 mode the castling field is X-FEN: K, Q, k, q for the outermost
// rooks, the file letter for another.
bool fen_write(const Board& board, char* buffer, std::size_t size);
