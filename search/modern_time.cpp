// The modern mode's time limits: a soft limit (no new iteration) and a hard
// one (stop), from the clock, the increment and the moves to the control.
#include "search/limits.h"

namespace {

// Without "movestogo", the moves the clock is shared over.
constexpr int MODERN_MOVES_TO_GO = 30;
constexpr int MODERN_MOVES_TO_GO_MAX = 50;
constexpr double INCREMENT_SHARE = 0.8;
// Kept back for the lag between the engine and the clock: this share of the
// clock, at most this many seconds.
constexpr double LAG_SHARE = 0.1;
constexpr double LAG_MAX = 0.05;
constexpr double PONDER_FACTOR = 1.25;
// The soft and hard limits as shares of the planned time for the move.
constexpr double SOFT_SHARE = 0.65;
constexpr double HARD_FACTOR = 4.0;
// Never more than a fifth of the clock on one move (a little less, for the
// last poll), unless it is the last move before the control.
constexpr double CLOCK_SHARE_MAX = 0.19;
constexpr double LAST_MOVE_SHARE = 0.9;

}  // namespace

void limits_from_go_modern(const GoArguments& go, Colour side, bool ponder_option,
                           SearchLimits& limits, double overhead) {
  limits_from_go(go, side, ponder_option, limits, overhead);
  double time = side == BLACK ? go.btime : go.wtime;
  if (go.movetime >= 0.0 || time < 0.0) return;
  time = time > overhead ? time - overhead : 0.0;
  double inc = side == BLACK ? go.binc : go.winc;
  if (inc < 0.0) inc = 0.0;
  const int moves = go.movestogo <= 0                       ? MODERN_MOVES_TO_GO
                    : go.movestogo > MODERN_MOVES_TO_GO_MAX ? MODERN_MOVES_TO_GO_MAX
                                                            : go.movestogo;
  const double lag = LAG_SHARE * time < LAG_MAX ? LAG_SHARE * time : LAG_MAX;
  const double left = time - lag;
  double planned = left / moves + (moves > 1 ? INCREMENT_SHARE * inc : 0.0);
  if (ponder_option) planned *= PONDER_FACTOR;
  const double cap = go.movestogo == 1 ? LAST_MOVE_SHARE * left : CLOCK_SHARE_MAX * time;
  double hard = HARD_FACTOR * planned;
  if (hard > cap) hard = cap;
  double soft = SOFT_SHARE * planned;
  if (soft > hard) soft = hard;
  limits.time_limited = true;
  limits.time_limit_1 = soft;
  limits.time_limit_2 = hard;
}
