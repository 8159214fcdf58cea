// The text of the search's "info" lines. The search formats the progress
// lines itself; the best line is formatted by its host, which may show it in
// its own way.
#pragma once

#include <cstddef>

#include "search/records.h"

// Room for the longest best line: its PV text (at most 512 bytes) and the rest.
inline constexpr std::size_t BEST_LINE_TEXT_SIZE = 640;

// "info depth ... pv ..." for a best line, with seldepth, time and nodes from
// the progress record, and the moves written as on board (the root position);
// buffer must hold BEST_LINE_TEXT_SIZE bytes.
void best_line_text(char* buffer, const BestLine& line, const SearchProgress& progress,
                    const Board& board);
