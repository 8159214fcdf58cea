#include "board/quietchecks.h"

#include <algorithm>

#include "board/attacks.h"
#include "board/geometry.h"
#include "board/legality.h"
#include "board_fixture.h"

namespace {

using Texts = std::vector<std::string>;

Texts checks(const char* fen) {
  Board board = board_of(fen);
  MoveList list;
  gen_checking_quiets(list, board);
  return move_texts(list);
}

// A king step next to the other king "checks" by the tables but is illegal.
bool next_to_enemy_king(const Board& board, Move move) {
  const Square enemy = board.piece_list[~board.side_to_move][0];
  return (board.cells[move.from()] & KING_FLAG) && move.kind() == MOVE_NORMAL &&
         distance(enemy - move.to()) == 1;
}

Texts sorted(Texts texts) {
  std::sort(texts.begin(), texts.end());
  return texts;
}

TEST(QuietChecksTest, DiscoveredChecks) {
  // The knight leaves the file; the rook behind it may not move.
  EXPECT_EQ(sorted(checks("k7/8/8/8/N7/8/8/R3K3 w - - 0 1")),
            sorted({"a4b6", "a4c5", "a4c3", "a4b2"}));
  // Every quiet bishop move uncovers the queen.
  const Texts bishop = checks("3k4/8/8/8/3B4/8/8/3QK3 w - - 0 1");
  EXPECT_EQ(bishop.size(), 13u);
  // The king between its rook and the enemy king steps off the file.
  const Texts king = checks("4k3/8/8/8/8/8/4K3/4R3 w - - 0 1");
  for (const char* t : {"e2d1", "e2d2", "e2d3", "e2f1", "e2f2", "e2f3"})
    EXPECT_TRUE(std::count(king.begin(), king.end(), t)) << t;
  EXPECT_FALSE(std::count(king.begin(), king.end(), "e2e3"));
}

TEST(QuietChecksTest, DirectChecks) {
  EXPECT_EQ(checks("7k/8/8/4N3/8/8/8/K7 w - - 0 1"), (Texts{"e5g6", "e5f7"}));
  EXPECT_EQ(checks("8/8/8/4k3/8/8/3P1P2/K7 w - - 0 1"), (Texts{"f2f4", "d2d4"}));
  EXPECT_EQ(checks("8/8/8/4k3/8/3P1P2/8/K7 w - - 0 1"), (Texts{"f3f4", "d3d4"}));
  EXPECT_TRUE(checks("8/8/8/4k3/4P3/8/8/K7 w - - 0 1").empty());
  EXPECT_EQ(checks("5k2/8/8/8/8/8/8/4K2R w K - 0 1"), (Texts{"h1f1", "h1h8", "e1g1"}));
  const Texts none = checks("4k3/8/8/8/8/8/8/4K2R w K - 0 1");
  EXPECT_FALSE(std::count(none.begin(), none.end(), "e1g1"));
}

// On random positions every produced move is a quiet, pseudo-legal checking
// move, and every quiet non-castling check found by brute force is produced
// (castling only when the rook itself checks, which brute force also finds).
TEST(QuietChecksTest, AgreesWithBruteForceOnRandomPositions) {
  int compared = 0;
  random_walks(7, 120, 60, WALK_STARTS, [&](Board& board, const MoveList&, int) {
    if (board_in_check(board)) return;
    MoveList produced, quiets;
    gen_checking_quiets(produced, board);
    gen_quiets(quiets, board);
    Texts brute;
    for (int i = 0; i < quiets.size; ++i)
      if (move_gives_check(quiets.move[i], board) && !next_to_enemy_king(board, quiets.move[i])) {
        MoveList one;
        one.size = 1;
        one.move[0] = quiets.move[i];
        brute.push_back(move_texts(one)[0]);
      }
    for (int i = 0; i < produced.size; ++i) {
      ASSERT_TRUE(is_pseudo_quiet(produced.move[i], board));
      ASSERT_TRUE(move_gives_check(produced.move[i], board));
    }
    EXPECT_EQ(sorted(move_texts(produced)), sorted(brute));
    ++compared;
  });
  EXPECT_GT(compared, 1000);
}

TEST(QuietChecksTest, DiscoveryBlockers) {
  Board board = board_of("3k4/8/8/3B4/8/1N6/8/3QK3 w - - 0 1");
  Square blockers[16];
  find_discovery_blockers(blockers, board);
  EXPECT_EQ(blockers[0], sq("d5"));
  EXPECT_EQ(blockers[1], SQUARE_NONE);
}

}  // namespace
