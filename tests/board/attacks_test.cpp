#include "board/attacks.h"

#include "board/makemove.h"
#include "board_fixture.h"

namespace {

TEST(AttacksTest, Pins) {
  struct Case {
    const char* fen;
    const char* square;
    Colour colour;
    bool pinned;
  };
  const Case cases[] = {
      {"4r1k1/8/8/8/8/8/4N3/4K3 w - - 0 1", "e2", WHITE, true},
      {"4b1k1/8/8/8/8/8/4N3/4K3 w - - 0 1", "e2", WHITE, false},  // a bishop moves off the file
      {"6k1/8/8/8/8/8/4N3/4K3 w - - 0 1", "e2", WHITE, false},
      {"4r1k1/8/8/8/4P3/8/4N3/4K3 w - - 0 1", "e2", WHITE, false},  // two men between
      {"6k1/8/8/b7/8/8/3N4/4K3 w - - 0 1", "d2", WHITE, true},
      // A man of the other colour shielding colour's king (a discovered check).
      {"4k3/8/8/8/4N3/8/8/4RK2 w - - 0 1", "e4", BLACK, true},
  };
  for (const Case& c : cases) {
    Board board = board_of(c.fen);
    EXPECT_EQ(man_is_pinned(board, sq(c.square), c.colour), c.pinned) << c.fen;
  }
}

TEST(AttacksTest, Checkers) {
  {
    Board board = board_of("6k1/8/8/8/8/8/3n4/4K3 w - - 0 1");  // not in check
    CheckInfo info;
    find_checkers(info, board);
    EXPECT_EQ(info.count, 0);
    EXPECT_TRUE(checker_info_valid(info));
  }
  {
    Board board = board_of("4r1k1/8/8/8/8/3n4/8/4K3 w - - 0 1");  // knight and rook
    CheckInfo info;
    find_checkers(info, board);
    ASSERT_EQ(info.count, 2);
    EXPECT_EQ(info.square[0], sq("e8"));
    EXPECT_EQ(info.direction[0], 16);
    EXPECT_EQ(info.square[1], sq("d3"));
    EXPECT_EQ(info.direction[1], 0);
    EXPECT_EQ(info.square[2], 0);
    EXPECT_TRUE(checker_info_valid(info));
  }
  {
    Board board = board_of("6k1/8/8/8/8/8/3p4/4K3 w - - 0 1");
    CheckInfo info;
    find_checkers(info, board);
    ASSERT_EQ(info.count, 1);
    EXPECT_EQ(info.square[0], sq("d2"));
    EXPECT_EQ(info.direction[0], 0);
  }
  CheckInfo bad = {1, {sq("e4"), SQUARE_NONE, SQUARE_NONE}, {3, 0, 0}};
  EXPECT_FALSE(checker_info_valid(bad));
}

TEST(AttacksTest, MoveGivesCheck) {
  struct Case {
    const char* fen;
    const char* move;
    bool check;
  };
  const Case cases[] = {
      {"4k3/8/8/8/4N3/8/8/4RK2 w - - 0 1", "e4c5", true},    // uncovers the rook
      {"4k3/8/4b3/8/4R3/8/8/5K2 w - - 0 1", "e4e5", false},  // the bishop still blocks
      {"4k3/8/8/8/8/8/8/R4K2 w - - 0 1", "a1a8", true},
      {"4k3/8/8/8/8/8/8/R4K2 w - - 0 1", "a1a7", false},
      {"4k3/8/8/8/8/8/3P4/5K2 w - - 0 1", "d2d4", false},
      {"4k3/8/8/8/8/8/5P2/4K3 w - - 0 1", "f2f4", false},
      {"8/8/8/8/2k5/8/3P4/5K2 w - - 0 1", "d2d3", true},  // a pawn checks by its own flags
      {"5k2/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", true},   // through make/unmake
      {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", false},
      {"1k6/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7e8q", true},
      {"1k6/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7e8n", false},
      {"8/8/8/k2pP2R/8/8/8/4K3 w - d6 0 1", "e5d6", true},  // en passant opens the rank
      {"4k3/8/8/8/8/8/4K3/4R3 w - - 0 1", "e2d3", true},    // the king uncovers its rook
  };
  for (const Case& c : cases) {
    Board board = board_of(c.fen);
    EXPECT_EQ(move_gives_check(parse(board, c.move), board), c.check) << c.fen << " " << c.move;
  }
}

}  // namespace

namespace {

// Along random games, for every legal move: move_gives_check agrees with
// making the move and asking whether the other side is in check, and
// find_checkers with the attack test on the king.
TEST(AttacksTest, CheckTestsAgreeWithMakingTheMoveAlongRandomGames) {
  int checks = 0;
  random_walks(11, 100, 80, WALK_STARTS, [&](Board& board, const MoveList& legal, int game) {
    CheckInfo info;
    find_checkers(info, board);
    ASSERT_TRUE(checker_info_valid(info));
    ASSERT_EQ(info.count > 0, board_in_check(board));
    for (int i = 0; i < legal.size; ++i) {
      const Move m = legal.move[i];
      const bool predicted = move_gives_check(m, board);
      UndoRecord record;
      play_move(board, m, record);
      const bool actual = board_in_check(board);
      take_back_move(board, m, record);
      checks += actual;
      ASSERT_EQ(predicted, actual) << move_texts(legal)[i] << " game " << game;
    }
  });
  EXPECT_GT(checks, 500);
}

}  // namespace
