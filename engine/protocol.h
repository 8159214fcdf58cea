// The UCI front end: the command loop and its dispatcher, and the line
// helpers of the front end's files.
#pragma once

#include "engine/engine.h"

inline constexpr const char* STARTPOS_FEN =
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// First use of the tables and the search (the first "isready", "go" or
// "position"): the book, the table, the weights and the search threads.
void protocol_init(Engine& engine);

// Formats one line (at most 4095 bytes) and prints it with "\n". For 64-bit
// integers use "%lld" (or PRId64) with a long long.
void send_line(const char* format, ...) __attribute__((format(printf, 1, 2)));

bool text_equal(const char* a, const char* b);
bool text_has_prefix(const char* text, const char* prefix);
