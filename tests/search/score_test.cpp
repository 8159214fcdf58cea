#include "search/score.h"

#include <gtest/gtest.h>

#include <cstring>

#include "board/fen.h"
#include "board/tables_init.h"

namespace {

TEST(Score, MateValues) {
  // Mate scores begin 255 below 30000, so 29745 is the first and 29744 still an ordinary score.
  for (int v : {29744, -29744, 0, 500}) EXPECT_FALSE(is_mate_value(v)) << v;
  for (int v : {29745, -29745, 29999, -30000}) EXPECT_TRUE(is_mate_value(v)) << v;
  EXPECT_EQ(value_mated_in(3), 3 - 30000);
  // Height 3 gives 30000 - 4, a mate one ply further down; the next line is two plies down,
  // -(30000 - 5).
  EXPECT_EQ(value_mate_in(3), 29996);
  EXPECT_EQ(value_mated_after_reply(3), 3 - 29998);
}

TEST(Score, TableConversions) {
  // At height 5 a mate 10 plies from the root is 5 plies from the node, so 29990 is stored as
  // 29995. Scores outside the mate range pass unchanged at any height.
  const struct {
    int v, height, to_tt;
  } cases[] = {
      {30000 - 10, 5, 30000 - 5},
      {-(30000 - 10), 5, -(30000 - 5)},
      {500, 40, 500},
      {-29744, 7, -29744},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(value_to_tt(c.v, c.height), c.to_tt) << c.v;
    EXPECT_EQ(value_from_tt(c.to_tt, c.height), c.v) << c.v;
  }
}

TEST(Score, MateMoves) {
  // Plies round up to moves for the mating side (255 give 128) and down for the mated side (3 give
  // -1).
  const struct {
    int v, moves;
  } cases[] = {
      {30000 - 1, 1},     {30000 - 2, 1},     {30000 - 3, 2}, {29745, 128}, {-(30000 - 2), -1},
      {-(30000 - 3), -1}, {-(30000 - 4), -2}, {29744, 0},     {-29744, 0},  {0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(value_to_mate_moves(c.v), c.moves) << c.v;
}

class PvText : public ::testing::Test {
 protected:
  void SetUp() override {
    board_tables_init();
    board_from_fen(board, "4k2r/8/8/8/8/8/8/R3K2R w KQk - 0 1");
  }
  static Move mv(int from64, int to64, int bits = 0) {
    return Move::from_bits(from64 << 6 | to64 | bits);
  }
  Board board;
};

TEST_F(PvText, JoinCopyAndText) {
  char text[512];
  const Move empty[1] = {MOVE_NONE};
  Move one[2];
  pv_join(one, mv(12, 28), empty);  // e2e4
  EXPECT_EQ(one[1], MOVE_NONE);
  ASSERT_TRUE(pv_to_text(one, board, text, sizeof text));
  EXPECT_STREQ(text, "e2e4");

  Move two[3];
  const Move tail[2] = {mv(52, 60, PROMOTE_QUEEN_BITS), MOVE_NONE};  // e7e8q
  pv_join(two, mv(12, 28), tail);
  Move copy[3];
  pv_copy(copy, two);
  ASSERT_TRUE(pv_to_text(copy, board, text, sizeof text));
  EXPECT_STREQ(text, "e2e4 e7e8q");

  ASSERT_TRUE(pv_to_text(empty, board, text, sizeof text));
  EXPECT_STREQ(text, "");

  std::memset(text, 'x', sizeof text);
  // A size of 511 is refused, though "e2e4" needs five bytes, and the buffer stays untouched.
  EXPECT_FALSE(pv_to_text(one, board, text, 511));
  EXPECT_EQ(text[0], 'x');
}

// Castling as on the board: the king's move in standard chess, the king
// taking its rook in Chess960.
TEST_F(PvText, CastlingAsOnTheBoard) {
  const Move pv[3] = {mv(4, 6, MOVE_CASTLE_BITS), mv(60, 62, MOVE_CASTLE_BITS), MOVE_NONE};
  char text[512];
  ASSERT_TRUE(pv_to_text(pv, board, text, sizeof text));
  EXPECT_STREQ(text, "e1g1 e8g8");
  Board chess960;
  board_from_fen(chess960, "4k2r/8/8/8/8/8/8/R3K2R w KQk - 0 1", true);
  ASSERT_TRUE(pv_to_text(pv, chess960, text, sizeof text));
  EXPECT_STREQ(text, "e1h1 e8h8");
}

// A long PV is cut at a whole move and never runs past the buffer.
TEST_F(PvText, LongLineStaysInBuffer) {
  Move pv[HEIGHT_MAX];
  for (int i = 0; i < HEIGHT_MAX - 1; ++i) pv[i] = mv(12, 28);
  pv[HEIGHT_MAX - 1] = MOVE_NONE;
  char text[600];
  std::memset(text, 'x', sizeof text);
  ASSERT_TRUE(pv_to_text(pv, board, text, 512));
  const std::size_t n = std::strlen(text);
  EXPECT_LT(n, 512u);
  EXPECT_EQ(text[511 + 1], 'x');
  // k words and k - 1 spaces make 5k - 1 characters, which leaves 4 modulo 5; a cut word or
  // trailing space would not.
  EXPECT_EQ(n % 5, 4u);  // whole "e2e4" words with single spaces
}

}  // namespace
