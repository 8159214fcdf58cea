/*
 * Checks chosen cells of the piece-square table after building it with different percentage
 * weights. Each test starts the tables, calls pst_build and hands a list of expected cells to a
 * shared checker. The table is global, so what one build leaves behind is what later code reads.
 */
#include "eval/pst.h"

#include "board_fixture.h"

namespace {

// One expected cell pair. An odd kind holds the negated values of the even kind below it on the
// mirrored rank: 10 on g1 is 50, -48 and 11 on g8 is -50, 48.
struct Entry {
  int kind;
  const char* square;
  int opening, endgame;
};

void expect_entries(const Entry* entries, int count) {
  for (int i = 0; i < count; ++i) {
    const Entry& e = entries[i];
    const int s = SQUARE_TO_64[sq(e.square)];
    EXPECT_EQ(PST[e.kind][s][PST_OPENING], e.opening) << e.kind << " " << e.square;
    EXPECT_EQ(PST[e.kind][s][PST_ENDGAME], e.endgame) << e.kind << " " << e.square;
  }
}

TEST(PstTest, DefaultWeightsGiveTheRawValues) {
  test_board_startup();
  pst_build(100, 100, 100);
  const Entry entries[] = {
      {0, "a2", -15, 0},    {0, "d4", 25, 0},    {0, "e5", 15, 0},    {0, "h7", -15, 0},
      {2, "a1", -50, -40},  {2, "e4", 15, 10},   {2, "d5", 20, 10},   {2, "a8", -135, -40},
      {2, "h8", -135, -40}, {2, "f6", 15, 0},    {4, "c1", -16, -9},  {4, "a1", -18, -18},
      {4, "d4", 8, 6},      {4, "b2", 0, -6},    {4, "g7", 0, -6},    {6, "a1", -6, 0},
      {6, "d8", 3, 0},      {8, "d1", -5, -8},   {8, "d4", 0, 8},     {8, "a8", 0, -24},
      {10, "g1", 50, -48},  {10, "e1", 10, -24}, {10, "e4", -30, 24}, {10, "a8", -40, -72},
      {11, "g8", -50, 48},  {3, "e5", -15, -10},
  };
  expect_entries(entries, sizeof entries / sizeof entries[0]);
}

TEST(PstTest, WeightsScaleTheirKinds) {
  test_board_startup();
  // The first weight leaves pawns and the king's opening values alone, but scales the king's
  // endgame values.
  pst_build(0, 100, 100);
  const Entry zero_activity[] = {
      {2, "a8", 0, 0},   {4, "c1", 0, 0},  {6, "a1", 0, 0},    {8, "a8", 0, 0},
      {10, "g1", 50, 0}, {0, "d4", 25, 0}, {11, "g8", -50, 0},
  };
  expect_entries(zero_activity, sizeof zero_activity / sizeof zero_activity[0]);
  pst_build(50, 100, 100);
  const Entry half[] = {{2, "a8", -67, -20}, {3, "a1", 67, 20}};  // truncated toward zero
  expect_entries(half, 2);
  pst_build(100, 200, 0);
  const Entry king_double[] = {{10, "g1", 100, -48}, {0, "d4", 0, 0}};
  expect_entries(king_double, 2);
  // Puts the default weights back in the shared table.
  pst_build(100, 100, 100);
}

}  // namespace
