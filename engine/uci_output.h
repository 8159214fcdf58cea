// The engine's UCI words about a search: the one place that formats them.
// The search reports events; the front end sends them through these.
#pragma once

#include <cstddef>

#include "board/board.h"
#include "board/move.h"
#include "search/records.h"

// Room for the longest best line: its PV text (at most 512 bytes) and the rest.
inline constexpr std::size_t BEST_LINE_TEXT_SIZE = 640;

// "info depth ... pv ..." for a best line, with seldepth, time and nodes from
// the progress record, and the moves written as on board (the root position);
// buffer must hold BEST_LINE_TEXT_SIZE bytes.
void best_line_text(char* buffer, const BestLine& line, const SearchProgress& progress,
                    const Board& board);

void send_iteration_start(int depth);
void send_best_line(const BestLine& line, const SearchProgress& progress, const Board& root);
void send_iteration_end(int depth, const SearchProgress& progress);
void send_current_move(Move move, int number, const Board& root);
// The statistics line and the table's fill, while searching and at the end.
void send_statistics(const SearchStatistics& statistics);
// "bestmove", with the expected reply when there is one; "(none)" without a move.
void send_best_move(Move move, Move ponder, const Board& root);
