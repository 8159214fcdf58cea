#include "board/movegen.h"

#include <algorithm>
#include <cstring>

#include "board/attacks.h"
#include "board/legality.h"
#include "board/makemove.h"
#include "board_fixture.h"

namespace {

using Texts = std::vector<std::string>;

TEST(MoveGenTest, StartPositionOrder) {
  Board board = board_of(START_FEN);
  MoveList list;
  gen_all_pseudo(list, board);
  EXPECT_EQ(move_texts(list), (Texts{"b1a3", "b1c3", "g1f3", "g1h3", "a2a3", "a2a4", "b2b3",
                                     "b2b4", "c2c3", "c2c4", "d2d3", "d2d4", "e2e3", "e2e4",
                                     "f2f3", "f2f4", "g2g3", "g2g4", "h2h3", "h2h4"}));
  gen_quiets(list, board);
  EXPECT_EQ(list.size, 20);
  gen_noisy(list, board);
  EXPECT_EQ(list.size, 0);
}

TEST(MoveGenTest, PromotionsQueenKnightRookBishop) {
  Board board = board_of("k6r/6P1/8/8/8/8/8/K7 w - - 0 1");
  MoveList list;
  gen_noisy(list, board);
  EXPECT_EQ(move_texts(list),
            (Texts{"g7h8q", "g7h8n", "g7h8r", "g7h8b", "g7g8q", "g7g8n", "g7g8r", "g7g8b"}));
  gen_quiets(list, board);
  for (const std::string& text : move_texts(list)) EXPECT_NE(text.substr(0, 2), "g7") << text;
  gen_all_pseudo(list, board);
  EXPECT_EQ(list.size, 3 + 8);  // king a1: a2, b1, b2
}

TEST(MoveGenTest, BlackPawnsCaptureWestFirst) {
  Board board = board_of("4k3/8/8/8/8/8/1p6/R1R1K3 b - - 0 1");
  MoveList list;
  gen_noisy(list, board);
  EXPECT_EQ(move_texts(list), (Texts{"b2a1q", "b2a1n", "b2a1r", "b2a1b", "b2c1q", "b2c1n", "b2c1r",
                                     "b2c1b", "b2b1q", "b2b1n", "b2b1r", "b2b1b"}));
}

TEST(MoveGenTest, EnPassantEastPawnFirst) {
  Board board = board_of("4k3/8/8/2PpP3/8/8/8/4K3 w - d6 0 1");
  MoveList list;
  list.size = 0;
  gen_en_passant(list, board);
  EXPECT_EQ(move_texts(list), (Texts{"e5d6", "c5d6"}));
  EXPECT_EQ(list.move[0].kind(), MOVE_EN_PASSANT);
}

TEST(MoveGenTest, CastlingTestsOnlyTheSquareTheKingCrosses) {
  struct Case {
    const char* fen;
    Texts castles;
  };
  const Case cases[] = {
      {"4k3/8/8/8/b7/8/8/R3K2R w KQ - 0 1", {"e1g1"}},          // d1 attacked
      {"4k3/8/8/8/8/8/7b/R3K2R w KQ - 0 1", {"e1g1", "e1c1"}},  // g1 attacked: legality's job
      {"4k3/8/8/8/8/8/8/RN2K1NR w KQ - 0 1", {}},
      {"4k3/8/8/8/8/8/8/R3K2R w - - 0 1", {}},
      {"r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", {"e8g8", "e8c8"}},
      {"r3k2r/8/8/8/8/8/6K1/5R2 b kq - 0 1", {"e8c8"}},  // f8 attacked
  };
  for (const Case& c : cases) {
    Board board = board_of(c.fen);
    MoveList list;
    list.size = 0;
    gen_castling(list, board);
    EXPECT_EQ(move_texts(list), c.castles) << c.fen;
  }
  // The legal list then drops the castle onto the attacked g1.
  Board board = board_of(cases[1].fen);
  MoveList legal;
  gen_legal(legal, board);
  EXPECT_FALSE(list_contains(legal, parse(board, "e1g1")));
  EXPECT_TRUE(list_contains(legal, parse(board, "e1c1")));
}

// Chess960 castling: the legal castlings of each position (as written in
// Chess960 mode) and the placement each leaves.
TEST(MoveGenTest, Chess960CastlingRule) {
  struct Case {
    const char* fen;
    std::vector<std::pair<std::string, std::string>> castles;  // move, back rank after it
  };
  const Case cases[] = {
      // The rook b1 shields c1 from the rook a1: gone, it leaves c1 attacked.
      {"4k3/8/8/8/8/8/8/rR4K1 w B - 0 1", {}},
      // A castling rook attacked on its square may castle.
      {"1r2k3/8/8/8/8/8/8/1R2K2R w HB - 0 1", {{"e1h1", "1R3RK1"}, {"e1b1", "2KR3R"}}},
      // The king stays on g1 or c1; the rook alone moves.
      {"4k3/8/8/8/8/8/8/R5KR w HA - 0 1", {{"g1h1", "R4RK1"}, {"g1a1", "2KR3R"}}},
      {"4k3/8/8/8/8/8/8/1RK3R1 w GB - 0 1", {{"c1g1", "1R3RK1"}, {"c1b1", "2KR2R1"}}},
      // The rook stays on d1 or f1; the king alone moves.
      {"4k3/8/8/8/8/8/8/3RK2R w HD - 0 1", {{"e1h1", "3R1RK1"}, {"e1d1", "2KR3R"}}},
      {"4k3/8/8/8/8/8/8/R3KR2 w FA - 0 1", {{"e1f1", "R4RK1"}, {"e1a1", "2KR1R2"}}},
      // King and rook change places.
      {"4k3/8/8/8/8/8/8/5KR1 w G - 0 1", {{"f1g1", "5RK1"}}},
      {"4k3/8/8/8/8/8/8/2RK4 w C - 0 1", {{"d1c1", "2KR4"}}},
      // The king from b1 castles long towards the centre.
      {"4k3/8/8/8/8/8/8/RK6 w A - 0 1", {{"b1a1", "2KR4"}}},
      // Squares between king and rook or on their paths taken.
      {"4k3/8/8/8/8/8/8/RN2K2R w HA - 0 1", {{"e1h1", "RN3RK1"}}},
      {"4k3/8/8/8/8/8/8/1KR2B2 w C - 0 1", {}},
      // The king's path attacked; the rook's destination may be.
      {"4kr2/8/8/8/8/8/8/R5KR w HA - 0 1", {{"g1h1", "R4RK1"}}},
      {"4k3/8/8/8/8/8/8/3rK2R w H - 0 1", {}},  // in check
      {"r5kr/8/8/8/8/8/8/4K3 b ha - 0 1", {{"g8h8", "r4rk1"}, {"g8a8", "2kr3r"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fen);
    Board board = board_of(c.fen, true);
    MoveList legal;
    gen_legal(legal, board);
    std::vector<std::pair<std::string, std::string>> castles;
    for (int i = 0; i < legal.size; ++i) {
      const Move move = legal.move[i];
      if (move.kind() != MOVE_CASTLE) continue;
      char text[MOVE_TEXT_SIZE];
      move_to_text(move, board, text, sizeof text);
      UndoRecord record;
      play_move(board, move, record);
      char fen[FEN_BUFFER_SIZE];
      fen_write(board, fen, sizeof fen);
      const std::string placement(fen, std::strchr(fen, ' '));
      const std::string back_rank = board.side_to_move == BLACK
                                        ? placement.substr(placement.rfind('/') + 1)
                                        : placement.substr(0, placement.find('/'));
      castles.emplace_back(text, back_rank);
      take_back_move(board, move, record);
    }
    EXPECT_EQ(castles, c.castles);
  }
}

TEST(MoveGenTest, ListOperations) {
  MoveList list;
  list.size = 4;
  const int values[] = {5, 7, 5, 9};
  for (int i = 0; i < 4; ++i) {
    list.move[i] = Move::from_bits(100 + i);
    list.value[i] = static_cast<std::int16_t>(values[i]);
  }
  MoveList sorted;
  list_copy(sorted, list);
  list_sort(sorted);
  const int expected_moves[] = {103, 101, 100, 102};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(sorted.move[i].bits(), expected_moves[i]) << i;
  EXPECT_EQ(sorted.value[0], 9);
  EXPECT_EQ(sorted.value[3], 5);

  list_remove_at(sorted, 1);
  EXPECT_EQ(sorted.size, 3);
  EXPECT_EQ(sorted.move[1].bits(), 100);
  EXPECT_EQ(sorted.value[1], 5);
  EXPECT_TRUE(list_contains(sorted, Move::from_bits(102)));
  EXPECT_FALSE(list_contains(sorted, Move::from_bits(101)));
  EXPECT_TRUE(list_valid(sorted));
  sorted.size = 256;
  EXPECT_FALSE(list_valid(sorted));

  list_score_by_sort_key(list);
  EXPECT_EQ(list.value[0], -Move::from_bits(100).sort_key());
}

TEST(MoveGenTest, FilterKeepsExactlyTheMovesWithTheWantedAnswer) {
  Board board = board_of(KIWIPETE_FEN);
  MoveList all, captures, quiets;
  gen_all_pseudo(all, board);
  list_copy(captures, all);
  list_copy(quiets, all);
  const MoveTest captures_test = [](Move move, Board& b) { return move_captures(move, b); };
  list_filter(captures, board, captures_test, true);
  list_filter(quiets, board, captures_test, false);
  EXPECT_EQ(captures.size + quiets.size, all.size);
  EXPECT_EQ(captures.size, 8);
  for (int i = 0; i < quiets.size; ++i) EXPECT_FALSE(move_captures(quiets.move[i], board));
  // Order is kept.
  MoveList noisy;
  gen_noisy(noisy, board);
  EXPECT_EQ(move_texts(noisy).size(), 8u);
}

}  // namespace

namespace {

bool leaves_king_safe(Move move, Board& board) {
  UndoRecord record;
  play_move(board, move, record);
  const bool safe = board_last_move_legal(board);
  take_back_move(board, move, record);
  return safe;
}

std::vector<Move> sorted_moves(const MoveList& list) {
  std::vector<Move> moves(list.move, list.move + list.size);
  std::sort(moves.begin(), moves.end());
  return moves;
}

// Along random games: the legal list is exactly the pseudo-legal moves (or
// evasions) that keep the king safe, in generation order; noisy and quiet
// moves split the pseudo-legal ones, each in their order; evasions in pseudo mode hold every legal
// evasion.
TEST(MoveGenTest, GeneratorsAgreeAlongRandomGames) {
  int checks = 0;
  random_walks(99, 300, 100, WALK_STARTS, [&](Board& board, const MoveList& legal, int game) {
    MoveList pseudo;
    CheckInfo info;
    find_checkers(info, board);
    if (info.count) {
      gen_evasions_pseudo(pseudo, board, info);
      ++checks;
    } else {
      gen_all_pseudo(pseudo, board);
      MoveList noisy, quiets;
      gen_noisy(noisy, board);
      gen_quiets(quiets, board);
      std::vector<Move> split = sorted_moves(noisy);
      const std::vector<Move> q = sorted_moves(quiets);
      split.insert(split.end(), q.begin(), q.end());
      std::sort(split.begin(), split.end());
      ASSERT_EQ(split, sorted_moves(pseudo)) << "game " << game;
      // Each keeps the full generator's order (it feeds the move ordering).
      for (const MoveList* part : {&noisy, &quiets}) {
        MoveList in_order;
        in_order.size = 0;
        for (int i = 0; i < pseudo.size; ++i)
          if (list_contains(*part, pseudo.move[i])) in_order.move[in_order.size++] = pseudo.move[i];
        ASSERT_EQ(move_texts(*part), move_texts(in_order)) << "game " << game;
      }
      MoveList filtered;
      list_copy(filtered, pseudo);
      list_filter(filtered, board, is_legal_given_pseudo, true);
      ASSERT_EQ(move_texts(filtered), move_texts(legal)) << "game " << game;
    }
    MoveList safe;
    list_copy(safe, pseudo);
    list_filter(safe, board, leaves_king_safe, true);
    ASSERT_EQ(move_texts(safe), move_texts(legal)) << "game " << game;
  });
  EXPECT_GT(checks, 100);
}

}  // namespace
