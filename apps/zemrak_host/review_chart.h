// The score over a reviewed game drawn with block characters for the
// terminal: White's advantage up from the middle line, Black's down, held
// to +-5 pawns, one column per position (or per few when the game is long),
// the judged moves marked under it.
#pragma once

#include <string>
#include <vector>

#include "engine/analysis.h"

// Marks under the chart: i inaccuracy, M mistake, B blunder.
inline constexpr const char* CHART_MARKS = " iMB";

// `height` chart rows (made even), a marks row and a move-number row, each
// at most `width` columns of UTF-8 text.
std::vector<std::string> review_chart_rows(const GameReview& review, int width, int height);
// The judged moves as text: "2... Qg5?? Blunder (White +10.3; Nf6 was best)".
std::vector<std::string> review_judged_moves(const GameReview& review);
