#include "search/limits.h"

#include <climits>

namespace {

// With "movetime" the movetime is the hard limit and the normal time lies far
// beyond it, so that no end-of-iteration rule ends the search before the poll
// does, at the movetime.
constexpr double MOVETIME_NORMAL_FACTOR = 5.0;
// Of a clock, this share and less a second (for the line to reach the GUI) is
// safe to spend.
constexpr double CLOCK_SAFE_SHARE = 0.95;
constexpr double TRANSMISSION_RESERVE = 1.0;
// The "Ponder" option lets a move use a quarter more time: pondering wins it back.
constexpr double PONDER_FACTOR = 1.25;
// The hard limit: at most half of what is left for the remaining moves.
constexpr double HARD_LIMIT_SHARE = 0.5;

}  // namespace

void limits_from_go(const GoArguments& go, Colour side, bool ponder_option, SearchLimits& limits,
                    double overhead) {
  if (go.depth >= 0) {
    limits.depth_limited = true;
    limits.depth_limit = go.depth;
  } else if (go.mate >= 0) {
    limits.depth_limited = true;
    // In 64 bits: a mate count near the int limit must not wrap around.
    const long long plies = 2LL * go.mate - 1;
    limits.depth_limit = plies > INT_MAX ? INT_MAX : static_cast<int>(plies);
  }

  if (go.nodes >= 0) {
    limits.node_limited = true;
    limits.node_limit = go.nodes;
  }

  double time = side == BLACK ? go.btime : go.wtime;
  if (time >= 0.0 && overhead > 0.0) time = time > overhead ? time - overhead : 0.0;
  double inc = side == BLACK ? go.binc : go.winc;
  int movestogo = go.movestogo;
  if (movestogo <= 0 || movestogo > MOVES_TO_GO_DEFAULT) movestogo = MOVES_TO_GO_DEFAULT;
  if (inc < 0.0) inc = 0.0;

  if (go.movetime >= 0.0) {
    limits.time_limited = true;
    limits.time_limit_1 = MOVETIME_NORMAL_FACTOR * go.movetime;
    limits.time_limit_2 = go.movetime;
  } else if (time >= 0.0) {
    double safe = CLOCK_SAFE_SHARE * time - TRANSMISSION_RESERVE;
    if (safe < 0.0) safe = 0.0;
    limits.time_limited = true;
    const double total = safe + (movestogo - 1) * inc;
    const double average = total / movestogo;
    const double factor = ponder_option ? PONDER_FACTOR : 1.0;
    double t1 = factor * average;
    if (t1 > safe) t1 = safe;
    double t2 = HARD_LIMIT_SHARE * total;
    if (t2 < t1) t2 = t1;
    if (t2 > safe) t2 = safe;
    limits.time_limit_1 = t1;
    limits.time_limit_2 = t2;
  }

  if (go.infinite || go.ponder) limits.infinite = true;
}

SearchLimits fixed_limits(int depth, double seconds) {
  SearchLimits limits;
  if (depth > 0) {
    limits.depth_limited = true;
    limits.depth_limit = depth;
  }
  if (seconds > 0.0) {
    limits.time_limited = true;
    limits.time_limit_1 = limits.time_limit_2 = seconds;
  }
  return limits;
}
