// The bitboard attack queries against their walking forms on the cells and
// the men lists, over every square and man of positions along random games.
#include <string>

#include "board/attacks.h"
#include "board/see.h"
#include "board_fixture.h"

namespace {

std::string lists_text(const AttackList& list) {
  std::string text;
  for (int i = 0; i < list.count; ++i) text += std::to_string(list.squares[i]) + " ";
  return text;
}

TEST(WalkOracleTest, BitboardQueriesMatchTheWalks) {
  int attacked = 0, pinned = 0, xrays = 0, checks = 0;
  random_walks(29, 140, 90, WALK_STARTS, [&](Board& board, const MoveList&, int game) {
    CheckInfo fast, walk;
    find_checkers(fast, board);
    find_checkers_walk(walk, board);
    ASSERT_EQ(fast.count, walk.count) << "game " << game;
    checks += fast.count > 0;
    for (int i = 0; i <= fast.count; ++i) {
      ASSERT_EQ(fast.square[i], walk.square[i]) << "game " << game;
      ASSERT_EQ(fast.direction[i], walk.direction[i]) << "game " << game;
    }
    for (Colour colour : {WHITE, BLACK}) {
      // Through every man of the other side, as castling lifts its rook.
      const Colour other = ~colour;
      for (const Square s : SQUARES) {
        const bool by = square_attacked_by(board, s, colour);
        ASSERT_EQ(by, square_attacked_walk(board, s, colour)) << "game " << game << " sq " << s;
        attacked += by;
        for (const Square* p = board.piece_list[other]; *p; ++p)
          ASSERT_EQ(square_attacked_past(board, s, colour, *p),
                    square_attacked_past_walk(board, s, colour, *p))
              << "game " << game << " sq " << s << " through " << *p;

        AttackList fast_list{}, walk_list{};
        attackers_collect(fast_list, board, s, colour);
        attackers_collect_walk(walk_list, board, s, colour);
        ASSERT_EQ(lists_text(fast_list), lists_text(walk_list)) << "game " << game << " sq " << s;
        // The man behind each attacker, as the exchange uncovers it.
        for (int i = 0; i < fast_list.count; ++i) {
          AttackList fast_xray[2]{}, walk_xray[2]{};
          attacker_add_xray(fast_xray, board, fast_list.squares[i], s);
          attacker_add_xray_walk(walk_xray, board, fast_list.squares[i], s);
          for (Colour x : {WHITE, BLACK})
            ASSERT_EQ(lists_text(fast_xray[x]), lists_text(walk_xray[x]))
                << "game " << game << " sq " << s;
          xrays += fast_xray[0].count + fast_xray[1].count;
        }
      }
      for (const Square* list : {board.piece_list[colour], board.pawn_list[colour]})
        for (const Square* p = list; *p; ++p) {
          const bool pin = man_is_pinned(board, *p, colour);
          ASSERT_EQ(pin, man_is_pinned_walk(board, *p, colour)) << "game " << game << " " << *p;
          pinned += pin;
        }
    }
  });
  // The games reach each case often enough to mean something.
  EXPECT_GT(attacked, 100000);
  EXPECT_GT(pinned, 1000);
  EXPECT_GT(xrays, 10000);
  EXPECT_GT(checks, 200);
}

}  // namespace
