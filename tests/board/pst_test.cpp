#include "eval/pst.h"

#include "board_fixture.h"
#include "eval/context.h"
#include "eval/startup.h"

namespace {

// One expected cell pair. An odd kind holds the negated values of the even kind below it on the
// mirrored rank: 10 on g1 is 50, -48 and 11 on g8 is -50, 48.
struct Entry {
  int kind;
  const char* square;
  int opening, endgame;
};

void expect_entries(const EvalWeights& weights, const Entry* entries, int count) {
  PieceSquareTable table;
  pst_build(table, eval_scales(weights));
  for (int i = 0; i < count; ++i) {
    const Entry& e = entries[i];
    const int s = to_square64(sq(e.square));
    EXPECT_EQ(table.entry[e.kind][s][PST_OPENING], e.opening) << e.kind << " " << e.square;
    EXPECT_EQ(table.entry[e.kind][s][PST_ENDGAME], e.endgame) << e.kind << " " << e.square;
  }
}

TEST(PstTest, DefaultWeightsGiveTheRawValues) {
  test_board_startup();
  const Entry entries[] = {
      {0, "a2", -15, 0},    {0, "d4", 25, 0},    {0, "e5", 15, 0},    {0, "h7", -15, 0},
      {2, "a1", -50, -40},  {2, "e4", 15, 10},   {2, "d5", 20, 10},   {2, "a8", -135, -40},
      {2, "h8", -135, -40}, {2, "f6", 15, 0},    {4, "c1", -16, -9},  {4, "a1", -18, -18},
      {4, "d4", 8, 6},      {4, "b2", 0, -6},    {4, "g7", 0, -6},    {6, "a1", -6, 0},
      {6, "d8", 3, 0},      {8, "d1", -5, -8},   {8, "d4", 0, 8},     {8, "a8", 0, -24},
      {10, "g1", 50, -48},  {10, "e1", 10, -24}, {10, "e4", -30, 24}, {10, "a8", -40, -72},
      {11, "g8", -50, 48},  {3, "e5", -15, -10},
  };
  expect_entries({}, entries, sizeof entries / sizeof entries[0]);
}

TEST(PstTest, WeightsScaleTheirKinds) {
  test_board_startup();
  // EvalWeights: material, pawn, activity, king, passed.
  const Entry zero_activity[] = {
      {2, "a8", 0, 0},   {4, "c1", 0, 0},  {6, "a1", 0, 0},    {8, "a8", 0, 0},
      {10, "g1", 50, 0}, {0, "d4", 25, 0}, {11, "g8", -50, 0},
  };
  expect_entries({100, 100, 0, 100, 100}, zero_activity,
                 sizeof zero_activity / sizeof zero_activity[0]);
  const Entry half[] = {{2, "a8", -67, -20}, {3, "a1", 67, 20}};  // truncated toward zero
  expect_entries({100, 100, 50, 100, 100}, half, 2);
  const Entry king_double[] = {{10, "g1", 100, -48}, {0, "d4", 0, 0}};
  expect_entries({100, 0, 100, 200, 100}, king_double, 2);
}

TEST(PstTest, ABoardSumsOverTheTableOfTheContextThatClaimedIt) {
  // Two evaluations with different weights in one process: each board keeps
  // the sums of its own context's table through its moves.
  test_board_startup();
  EvalContext normal, no_activity;
  no_activity.set_scales(eval_scales({100, 100, 0, 100, 100}));
  Board a = board_of("4k3/8/8/8/1N6/8/8/4K3 w - - 0 1"), b = a;
  normal.claim(a);
  no_activity.claim(b);
  const Move move = parse(a, "b4d5");
  UndoRecord undo_a, undo_b;
  play_move(a, move, undo_a);
  play_move(b, move, undo_b);
  const int knight_d5 = normal.pst.entry[2][to_square64(sq("d5"))][PST_OPENING];
  const int king_e1 = normal.pst.entry[10][to_square64(sq("e1"))][PST_OPENING];
  const int king_e8 = normal.pst.entry[11][to_square64(sq("e8"))][PST_OPENING];
  EXPECT_NE(knight_d5, 0);
  EXPECT_EQ(a.pst_opening, knight_d5 + king_e1 + king_e8);
  EXPECT_EQ(b.pst_opening, king_e1 + king_e8);  // the king's opening entries follow "King Safety"
  take_back_move(b, move, undo_b);
  EXPECT_EQ(b.pst_opening, king_e1 + king_e8);
}

}  // namespace
