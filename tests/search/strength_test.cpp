#include "search/strength.h"

#include <gtest/gtest.h>

#include "search/score.h"

namespace {

TEST(Strength, LevelsGrowWithTheEloAndHoldToTheRange) {
  StrengthLevel previous = strength_level(STRENGTH_ELO_MIN);
  for (int elo = STRENGTH_ELO_MIN; elo <= STRENGTH_ELO_MAX; elo += 50) {
    const StrengthLevel l = strength_level(elo);
    EXPECT_GE(l.depth * 1000 + l.depth_extra, previous.depth * 1000 + previous.depth_extra) << elo;
    EXPECT_LE(l.error, previous.error) << elo;
    EXPECT_LE(l.lines, previous.lines) << elo;
    EXPECT_GE(l.nodes, previous.nodes) << elo;
    EXPECT_LE(l.loss_max, previous.loss_max) << elo;
    EXPECT_GT(l.nodes, 0) << "every level, the top one too, has a node budget";
    EXPECT_LT(l.depth, 64) << "and a depth";
    EXPECT_GE(l.depth, 1);
    EXPECT_GE(l.lines, 1);
    previous = l;
  }
  const StrengthLevel low = strength_level(STRENGTH_ELO_MIN),
                      high = strength_level(STRENGTH_ELO_MAX);
  EXPECT_EQ(strength_level(-5).depth, low.depth);
  EXPECT_EQ(strength_level(-5).error, low.error);
  EXPECT_EQ(strength_level(99999).depth, high.depth);
  EXPECT_EQ(strength_level(99999).error, high.error);
}

TEST(Strength, PickStaysWithinTwiceTheErrorAndKeepsMates) {
  StrengthRandom random{12345};
  const int values[] = {50, 20, -60, -400};
  int picked[4] = {};
  for (int i = 0; i < 2000; ++i) ++picked[strength_pick(values, 4, 50, 1000, random)];
  EXPECT_GT(picked[0], picked[1]);
  EXPECT_GT(picked[1], 0) << "a close second is played now and then";
  EXPECT_EQ(picked[2], 0) << "110 cp below the best: beyond twice the error";
  EXPECT_EQ(picked[3], 0);

  const int no_error[] = {10, 9, 8};
  EXPECT_EQ(strength_pick(no_error, 3, 0, 1000, random), 0);
  const int mate[] = {value_mate_in(5), 500, 400};
  const int mated[] = {value_mated_in(8), value_mated_in(4)};
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(strength_pick(mate, 3, 400, 1000, random), 0);
    EXPECT_EQ(strength_pick(mated, 2, 400, 1000, random), 0) << "the longer way to be mated";
  }
}

// Whatever the noise, a line further than loss_max below the best is never
// played; the best is that of all lines, also when a later line (cut short
// by the node budget) scores above the first.
TEST(Strength, PickNeverGivesAwayMoreThanTheLossBound) {
  struct Case {
    int values[3];
    int loss_max;
    bool played[3];
  };
  const Case cases[] = {
      {{0, -100, -151}, 150, {true, true, false}},
      {{0, 300, 100}, 150, {false, true, false}},
      {{20, 10, 0}, 0, {true, false, false}},
      {{value_mate_in(3), 900, 890}, 150, {true, false, false}},
  };
  for (const Case& c : cases) {
    StrengthRandom random{99};
    bool played[3] = {};
    for (int i = 0; i < 3000; ++i)
      played[strength_pick(c.values, 3, 1000, c.loss_max, random)] = true;
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(played[k], c.played[k]) << c.values[0] << " " << c.values[1] << " line " << k;
  }
}

TEST(Strength, SameSeedSameChoices) {
  const int values[] = {30, 25, 20, 15};
  StrengthRandom a{strength_seed()}, b{a.state};
  for (int i = 0; i < 100; ++i)
    EXPECT_EQ(strength_pick(values, 4, 40, 1000, a), strength_pick(values, 4, 40, 1000, b));
}

}  // namespace
