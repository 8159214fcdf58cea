#include "board/move.h"

#include "board_fixture.h"

namespace {

TEST(MoveTest, ParseTakesItsKindFromTheBoard) {
  struct Case {
    const char* fen;
    const char* text;
    int bits;
  };
  const int e7e8 = 52 * 64 + 60;
  const Case cases[] = {
      {START_FEN, "e2e4", 796},
      {"4k3/4P3/8/8/8/8/8/K7 w - - 0 1", "e7e8q", e7e8 | 0xB000},
      {"4k3/4P3/8/8/8/8/8/K7 w - - 0 1", "e7e8n", e7e8 | 0x8000},
      {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", 4 * 64 + 6 + 0x4000},
      {"k7/8/8/8/8/8/8/4R2K w - - 0 1", "e1g1", 4 * 64 + 6},  // a rook moves normally
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", 36 * 64 + 43 + 0xC000},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1", "e5d6", 36 * 64 + 43},
      {"4k3/4P3/8/8/8/8/8/K7 w - - 0 1", "e7e8Q", 0},
      {"4k3/4P3/8/8/8/8/8/K7 w - - 0 1", "e7e8x", 0},
      {START_FEN, "i2i4", 0},
      {START_FEN, "e9e1", 0},
      {START_FEN, "e2", 0},
      {START_FEN, "", 0},
  };
  for (const Case& c : cases) {
    Board board = board_of(c.fen);
    EXPECT_EQ(move_parse(c.text, board), Move::from_bits(c.bits)) << c.fen << " " << c.text;
  }
}

TEST(MoveTest, Text) {
  test_board_startup();
  struct Case {
    Move move;
    const char* text;
  };
  const int e7e8 = 52 * 64 + 60;
  const Case cases[] = {
      {Move::from_bits(e7e8 | 0xB000), "e7e8q"},
      {Move::from_bits(e7e8 | 0x8000), "e7e8n"},
      {Move::from_bits(36 * 64 + 43 + 0xC000), "e5d6"},
      {MOVE_NULL, "null"},
      {MOVE_NONE, "a1a1"},
      {Move::from_bits(4 * 64 + 6 + 0x4000), "e1g1"},
  };
  for (const Case& c : cases) {
    char text[MOVE_TEXT_SIZE];
    ASSERT_TRUE(move_to_text(c.move, text, sizeof text));
    EXPECT_STREQ(text, c.text);
  }
  char small[5] = {'?'};
  EXPECT_FALSE(move_to_text(Move::from_bits(796), small, sizeof small));
  EXPECT_EQ(small[0], '?');
}

TEST(MoveTest, Fields) {
  test_board_startup();
  const Move e7e8q = Move::from_bits(52 * 64 + 60 + 0xB000);
  const Move e2e1n = Move::from_bits(12 * 64 + 4 + 0x8000);
  EXPECT_EQ(e7e8q.from(), sq("e7"));
  EXPECT_EQ(e7e8q.to(), sq("e8"));
  EXPECT_EQ(e7e8q.kind(), MOVE_PROMOTE);
  EXPECT_EQ(move_promotion_piece(e7e8q), WHITE_QUEEN);
  EXPECT_EQ(move_promotion_piece(e2e1n), BLACK_KNIGHT);
  EXPECT_EQ(e7e8q.sort_key(), 52 * 256 + 60 * 4 + 3);
  EXPECT_FALSE(move_underpromotes(e7e8q));
  EXPECT_TRUE(move_underpromotes(e2e1n));
  EXPECT_FALSE(move_is_valid(MOVE_NONE));
  EXPECT_FALSE(move_is_valid(MOVE_NULL));
  EXPECT_FALSE(move_bits_are_valid(0x10000));
  EXPECT_TRUE(move_is_valid(Move::from_bits(796)));

  Board board = board_of("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
  const Move ep = move_parse("e5d6", board);
  EXPECT_TRUE(move_captures(ep, board));
  EXPECT_TRUE(move_is_noisy(ep, board));
  EXPECT_EQ(move_captured_piece(ep, board), BLACK_PAWN);
  const Move quiet = move_parse("e5e6", board);
  EXPECT_FALSE(move_captures(quiet, board));
  EXPECT_EQ(move_captured_piece(quiet, board), 0);
}

// In Chess960 mode castling is the king taking its own rook, read and
// written; the move itself is the king's, to the c- or g-file.
TEST(MoveTest, Chess960CastlingText) {
  struct Case {
    const char* fen;
    const char* text;
    int value;
  };
  const int castle = 0x4000;
  const Case cases[] = {
      {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1h1", 4 * 64 + 6 + castle},
      {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1a1", 4 * 64 + 2 + castle},
      {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1g1", 4 * 64 + 6},  // a king's step of two
      {"4k3/8/8/8/8/8/8/R3K2R w Q - 0 1", "e1h1", 4 * 64 + 7},   // no right: not castling
      {"4k3/8/8/8/8/8/8/1R3KR1 w GB - 0 1", "f1g1", 5 * 64 + 6 + castle},
      {"4k3/8/8/8/8/8/8/1R3KR1 w GB - 0 1", "f1b1", 5 * 64 + 2 + castle},
      {"4k3/8/8/8/8/8/8/R5KR w HA - 0 1", "g1h1", 6 * 64 + 6 + castle},
      {"rk4r1/8/8/8/8/8/8/4K3 b ga - 0 1", "b8a8", 57 * 64 + 58 + castle},
      {"rk4r1/8/8/8/8/8/8/4K3 b ga - 0 1", "b8g8", 57 * 64 + 62 + castle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fen) + " " + c.text);
    Board board = board_of(c.fen, true);
    const Move move = move_parse(c.text, board);
    EXPECT_EQ(move.bits(), c.value);
    char text[MOVE_TEXT_SIZE];
    ASSERT_TRUE(move_to_text(move, board, text, sizeof text));
    EXPECT_STREQ(text, c.text);
  }
  // The same castling on a standard board is written as the king's move.
  Board board = board_of("4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1");
  char text[MOVE_TEXT_SIZE];
  ASSERT_TRUE(move_to_text(parse(board, "e1g1"), board, text, sizeof text));
  EXPECT_STREQ(text, "e1g1");
}

}  // namespace
