// The evaluation over a game as an SVG chart: White's view, held to a range
// a person reads (a mate at the edge), the judged moves marked, the move
// numbers along the axis.
#pragma once

#include <string>

#include "engine/analysis.h"

// Pawns shown above and below the middle line.
inline constexpr int CHART_PAWNS = 5;

// The value in pawns held to +-CHART_PAWNS; a mate is at the edge.
double chart_pawns(int white_value);
std::string review_svg(const GameReview& review);
