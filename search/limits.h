// From the arguments of a "go" line to the search limits.
#pragma once

#include <cstdint>

#include "board/types.h"
#include "search/records.h"

inline constexpr int MOVES_TO_GO_DEFAULT = 30;

// The "go" arguments, times in seconds; -1 means not given.
struct GoArguments {
  double wtime = -1.0, btime = -1.0, winc = -1.0, binc = -1.0, movetime = -1.0;
  int depth = -1, mate = -1, movestogo = -1;
  std::int64_t nodes = -1;
  bool infinite = false, ponder = false;
};

// Sets the depth, node, time and infinite limits for the side to move.
// ponder_option is the "Ponder" option, which lets a move use a quarter more
// time; overhead (seconds, the "Move Overhead" option) is taken off the own
// clock first, for the lag between the engine and the clock.
void limits_from_go(const GoArguments& go, Colour side, bool ponder_option, SearchLimits& limits,
                    double overhead = 0.0);

// The same for the modern search mode: its own soft (time_limit_1: no new
// iteration) and hard (time_limit_2) limits, never above a fifth of the clock
// unless "movestogo" is 1.
void limits_from_go_modern(const GoArguments& go, Colour side, bool ponder_option,
                           SearchLimits& limits, double overhead = 0.0);

// Limits for tools: depth > 0 limits the depth, seconds > 0 the time (the
// normal and the hard limit alike).
SearchLimits fixed_limits(int depth, double seconds);
