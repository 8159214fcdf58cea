#include "search/limits.h"

#include <gtest/gtest.h>

namespace {

struct LimitCase {
  const char* name;
  GoArguments go;
  Colour side;
  bool ponder_option;
  bool time_limited;
  double limit_1, limit_2;
  bool depth_limited;
  int depth_limit;
  bool infinite;
};

// A negative clock stands for one that was not given: with -1 for White and White to move, no time
// limit results.
GoArguments clocks(double w, double b) {
  GoArguments go;
  go.wtime = w;
  go.btime = b;
  return go;
}

TEST(SearchLimits, GoArgumentsGiveTheLimits) {
  GoArguments five_minutes = clocks(300, 300);
  five_minutes.winc = five_minutes.binc = 0;
  GoArguments movetime_2000;
  movetime_2000.movetime = 2.0;
  GoArguments movetime_0;
  movetime_0.movetime = 0.0;
  GoArguments short_clock = clocks(1.0, -1);
  short_clock.movestogo = 50;
  GoArguments mate_3;
  mate_3.mate = 3;
  GoArguments depth_and_mate;
  depth_and_mate.depth = 7;
  depth_and_mate.mate = 3;
  GoArguments with_increment = clocks(60, 60);
  with_increment.winc = 2.0;
  with_increment.movestogo = 10;
  GoArguments black_increment = clocks(60, 100);
  black_increment.winc = 5.0;  // White's increment is not Black's
  GoArguments ponder = clocks(300, 300);
  ponder.ponder = true;
  GoArguments infinite;
  infinite.infinite = true;
  GoArguments huge_mate;
  huge_mate.mate = 2000000000;  // 2 x mate - 1 must not wrap to a negative limit

  // The clock rows fit 95% of the clock less one second: 300 gives 284, a thirtieth of it for the
  // first limit and half for the second. With movestogo 10 and increment 2, 56 + 9 x 2 = 74 gives
  // 7.4 and 37. One second leaves nothing, so both limits are 0. Mate 3 means 2 x 3 - 1 = 5 plies.
  const LimitCase cases[] = {
      {"five minutes", five_minutes, WHITE, false, true, 284.0 / 30, 142, false, 0, false},
      {"five minutes, Ponder on", five_minutes, WHITE, true, true, 1.25 * 284 / 30, 142, false, 0,
       false},
      {"movetime 2000", movetime_2000, WHITE, false, true, 10, 2, false, 0, false},
      {"movetime 0", movetime_0, BLACK, false, true, 0, 0, false, 0, false},
      {"wtime 1000 movestogo 50", short_clock, WHITE, false, true, 0, 0, false, 0, false},
      {"btime only, White to move", clocks(-1, 60), WHITE, false, false, 0, 0, false, 0, false},
      {"mate 3", mate_3, WHITE, false, false, 0, 0, true, 5, false},
      {"depth wins over mate", depth_and_mate, WHITE, false, false, 0, 0, true, 7, false},
      {"increment, movestogo 10", with_increment, WHITE, false, true, 7.4, 37, false, 0, false},
      {"Black's clock", black_increment, BLACK, false, true, 94.0 / 30, 47, false, 0, false},
      {"ponder", ponder, WHITE, false, true, 284.0 / 30, 142, false, 0, true},
      {"infinite", infinite, WHITE, false, false, 0, 0, false, 0, true},
      {"mate 2000000000", huge_mate, WHITE, false, false, 0, 0, true, 2147483647, false},
  };
  for (const LimitCase& c : cases) {
    SearchLimits limits{};
    limits_from_go(c.go, c.side, c.ponder_option, limits);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(limits.time_limited, c.time_limited);
    EXPECT_NEAR(limits.time_limit_1, c.limit_1, 1e-9);
    EXPECT_NEAR(limits.time_limit_2, c.limit_2, 1e-9);
    EXPECT_EQ(limits.depth_limited, c.depth_limited);
    // Without a depth limit the table's 0 is only a filler, so the field is not compared.
    if (c.depth_limited) {
      EXPECT_EQ(limits.depth_limit, c.depth_limit);
    }
    EXPECT_EQ(limits.infinite, c.infinite);
  }
}

// The modern mode's limits: the soft one never above the hard one, the hard
// one never above a fifth of the clock unless the control comes after this
// move, and the limits that are no clock's as in the described rules.
TEST(SearchLimits, ModernLimitsKeepToTheClock) {
  struct Case {
    const char* name;
    double time, inc;
    int movestogo;
  } cases[] = {
      {"1 min + 2 s", 60, 2, -1},
      {"25 minutes", 1500, 0, -1},
      {"10 s + 0.1 s", 10, 0.1, -1},
      {"0.2 s left", 0.2, 0, -1},
      {"40 moves in 5 min", 300, 0, 40},
      {"increment above the clock", 1, 5, -1},
      {"last move before the control", 10, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GoArguments go = clocks(c.time, c.time);
    go.winc = go.binc = c.inc;
    go.movestogo = c.movestogo;
    SearchLimits limits{};
    limits_from_go_modern(go, WHITE, false, limits);
    EXPECT_TRUE(limits.time_limited);
    EXPECT_GT(limits.time_limit_1, 0.0);
    EXPECT_LE(limits.time_limit_1, limits.time_limit_2);
    EXPECT_LT(limits.time_limit_2, c.time);
    if (c.movestogo == 1)
      EXPECT_GT(limits.time_limit_2, c.time / 5) << "the last move may take what it needs";
    else
      EXPECT_LE(limits.time_limit_2, c.time / 5);
    // Pondering lets a move use more of the clock, never past the hard limit.
    SearchLimits pondering{};
    limits_from_go_modern(go, WHITE, true, pondering);
    EXPECT_GE(pondering.time_limit_1, limits.time_limit_1);
    EXPECT_LE(pondering.time_limit_1, pondering.time_limit_2);
  }

  GoArguments fixed;
  fixed.movetime = 2.0;
  fixed.depth = 9;
  SearchLimits described{}, modern{};
  limits_from_go(fixed, WHITE, false, described);
  limits_from_go_modern(fixed, WHITE, false, modern);
  EXPECT_EQ(modern.time_limit_1, described.time_limit_1);
  EXPECT_EQ(modern.time_limit_2, described.time_limit_2);
  EXPECT_EQ(modern.depth_limit, 9);
}

}  // namespace
