/*
 * Drives the host's chess clocks with made-up time points instead of waiting, so that the expected
 * readings are exact sums in milliseconds. A reported time control is converted and set, reset
 * fills the clocks, start names the side whose clock runs, and moved charges that side and hands
 * the running clock to the other. The last test covers the text form of a time.
 */
#include <gtest/gtest.h>

#include "clocks.h"

namespace {

using std::chrono::milliseconds;

TEST(HostClocks, ReportedTimeControlRunsTheClocks) {
  const int REPORT[7] = {0, 2, 60, 0, 0, 0, 5};  // 2 moves in 60 s, 5 s increment
  Clocks clocks;
  clocks.set_time_control(time_control_from_report(REPORT));
  clocks.reset();
  auto t0 = Clocks::Clock::now();
  clocks.start(true, t0);
  int white = 0, black = 0, to_go = 0;
  // Reading charges nothing: the move at 2000 ms still costs White the full 2 s counted from the
  // start.
  clocks.read(&white, &black, &to_go, t0 + milliseconds(1500));
  EXPECT_EQ(white, 58500);
  EXPECT_EQ(black, 60000);
  EXPECT_EQ(to_go, 2);
  clocks.moved(true, t0 + milliseconds(2000));   // 58 s + 5 s
  clocks.moved(false, t0 + milliseconds(3000));  // 59 s + 5 s
  clocks.moved(true, t0 + milliseconds(4000));   // 62 s + 5 s, and a new period of 60 s
  clocks.read(&white, &black, &to_go, t0 + milliseconds(4000));
  EXPECT_EQ(white, 127000);
  EXPECT_EQ(black, 64000);
  EXPECT_EQ(to_go, 1);  // Black has made one move of the period
}

TEST(HostClocks, FlagFallsOnlyOnTheNormalClock) {
  const int NORMAL[7] = {0, 0, 1, 0, 0, 0, 0};
  const int FIXED[7] = {4, 0, 0, 0, 0, 0, 0};
  Clocks clocks;
  clocks.set_time_control(time_control_from_report(NORMAL));
  clocks.reset();
  auto t0 = Clocks::Clock::now();
  clocks.start(false, t0);
  EXPECT_FALSE(clocks.flagged(false, t0 + milliseconds(999)));
  EXPECT_TRUE(clocks.flagged(false, t0 + milliseconds(1000)));
  // Only Black's clock runs, so 5 s of waiting leave White's 1 s whole.
  EXPECT_FALSE(clocks.flagged(true, t0 + milliseconds(5000)));
  int white = -1;
  clocks.read(&white, nullptr, nullptr, t0 + milliseconds(5000));
  EXPECT_EQ(white, 1000);
  clocks.set_time_control(time_control_from_report(FIXED));
  EXPECT_FALSE(clocks.flagged(false, t0 + milliseconds(5000)));
}

TEST(HostClocks, ClockText) {
  EXPECT_EQ(clock_text(25 * 60 * 1000), "25:00");
  EXPECT_EQ(clock_text(3723000), "1:02:03");
  EXPECT_EQ(clock_text(9500), "0:09.5");
  EXPECT_EQ(clock_text(-20), "0:00.0");
}

}  // namespace
