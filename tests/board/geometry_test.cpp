#include "board/geometry.h"

#include <vector>

#include "board_fixture.h"

namespace {

TEST(GeometryTest, DeltaTablesHoldTheAttackersOfEachDelta) {
  test_board_startup();
  struct Case {
    int delta, mask, step, line_step, distance;
  };
  // A delta on a line is its step times its distance: -102 is six steps of -17, and 112 is seven
  // of 16. The masks of 17 and -17 share 32 and 128 but differ in 4 against 8, because pawns of
  // each colour capture in one direction only.
  const Case cases[] = {
      {17, 164, 17, 17, 1},                           // white pawn, bishop, king
      {-17, 168, -17, -17, 1}, {16, 192, 16, 16, 1},  // rook, king
      {33, 16, 33, 0, 2},                             // knight: its own step, but no line
      {34, 32, 17, 17, 2},                            // two diagonal steps
      {112, 64, 16, 16, 7},    {119, 32, 17, 17, 7},
      {-102, 32, -17, -17, 6}, {8, 0, 0, 0, -1},  // no such delta between playing squares
      {0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delta);
    EXPECT_EQ(delta_mask(c.delta), c.mask);
    EXPECT_EQ(delta_step(c.delta), c.step);
    EXPECT_EQ(delta_line_step(c.delta), c.line_step);
    EXPECT_EQ(distance(c.delta), c.distance);
  }
  EXPECT_EQ(step_mask(15), BISHOP_FLAG);
  EXPECT_EQ(step_mask(-1), ROOK_FLAG);
  EXPECT_EQ(step_mask(2), 0);
}

TEST(GeometryTest, SquareAndPieceTables) {
  test_board_startup();
  EXPECT_EQ(to_square64(Square(68)), SQUARE64_A1);
  EXPECT_EQ(to_square64(Square(187)), SQUARE64_H8);
  EXPECT_EQ(to_square(SQUARE64_H8), sq("h8"));
  EXPECT_EQ(file_of(to_square64(sq("e4"))), 4);
  EXPECT_EQ(rank_of(to_square64(sq("e4"))), 3);
  EXPECT_EQ(flip_rank(to_square64(sq("e4"))), to_square64(sq("e5")));
  EXPECT_TRUE(SQUARE_IS_PROMOTE[sq("c8")]);
  EXPECT_TRUE(SQUARE_IS_PROMOTE[sq("h1")]);
  EXPECT_FALSE(SQUARE_IS_PROMOTE[sq("a2")]);
  EXPECT_FALSE(SQUARE_IS_PROMOTE[sq("h1") + 1]);
  EXPECT_EQ(PIECE_ORDER[WHITE_QUEEN], 4);
  EXPECT_EQ(PIECE_TO_12[BLACK_KING], 11);
  EXPECT_EQ(PIECE_TO_12[CELL_EDGE], -1);
  EXPECT_EQ(PIECE_STEPS[BLACK_ROOK], ROOK_STEPS);
  EXPECT_EQ(PIECE_STEPS[WHITE_PAWN], nullptr);
}

TEST(GeometryTest, SquareAndPieceText) {
  test_board_startup();
  struct Case {
    const char* text;
    int square;
  };
  const Case cases[] = {{"e4", 120}, {"a1", 68}, {"h8", 187}, {"e4x", 0},
                        {"i1", 0},   {"a9", 0},  {"e", 0},    {"", 0}};
  for (const Case& c : cases) EXPECT_EQ(square_parse(c.text), Square(c.square)) << c.text;

  char name[3] = {'?', '?', '?'};
  EXPECT_FALSE(square_name(sq("e4"), name, 2));
  EXPECT_EQ(name[0], '?');
  EXPECT_TRUE(square_name(sq("e4"), name, 3));
  EXPECT_STREQ(name, "e4");

  EXPECT_EQ(piece_parse('x'), 0);
  EXPECT_EQ(piece_parse('\0'), 0);
  EXPECT_EQ(piece_parse('q'), BLACK_QUEEN);
  EXPECT_EQ(piece_letter(BLACK_KING), 'k');
  EXPECT_FALSE(piece_is_valid(CELL_EDGE));
  EXPECT_FALSE(piece_is_valid(256));
  EXPECT_TRUE(piece_is_valid(WHITE_KNIGHT));
}

}  // namespace
