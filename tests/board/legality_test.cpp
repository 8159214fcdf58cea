#include "board/legality.h"

#include <algorithm>

#include "board/gamestate.h"
#include "board_fixture.h"

namespace {

using Texts = std::vector<std::string>;

Texts evasions(const char* fen, bool legal) {
  Board board = board_of(fen);
  CheckInfo info;
  find_checkers(info, board);
  MoveList list;
  if (legal) {
    gen_evasions_legal(list, board, info);
  } else {
    gen_evasions_pseudo(list, board, info);
  }
  return move_texts(list);
}

bool has(const Texts& texts, const char* text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(LegalityTest, KingDoesNotStepAlongTheCheckingLine) {
  const char* fen = "4r1k1/8/8/8/8/8/4K3/8 w - - 0 1";
  const Texts pseudo = evasions(fen, false);
  const Texts legal = evasions(fen, true);
  EXPECT_FALSE(has(pseudo, "e2e1"));
  EXPECT_FALSE(has(legal, "e2e1"));
  EXPECT_TRUE(has(pseudo, "e2e3"));  // towards the rook: attacked, so only pseudo
  EXPECT_FALSE(has(legal, "e2e3"));
  EXPECT_EQ(legal, (Texts{"e2d1", "e2f1", "e2d2", "e2f2", "e2d3", "e2f3"}));
}

TEST(LegalityTest, EvasionKinds) {
  struct Case {
    const char* fen;
    Texts legal;
  };
  const Case cases[] = {
      // Double check: king moves only, even though the knight could be taken.
      {"4r1k1/8/8/8/8/3n4/8/R3K3 w - - 0 1", {"e1d1", "e1f1", "e1d2"}},
      // Knight check: capture or step away, no interposition.
      {"6k1/8/8/8/8/3n4/8/RB2K3 w - - 0 1", {"e1d1", "e1f1", "e1d2", "e1e2", "b1d3"}},
      // The checking pawn has just double-stepped: en passant by the unpinned pawn.
      {"8/8/8/5k2/3pP3/8/8/4K3 b - e3 0 1",
       {"f5e4", "f5f4", "f5g4", "f5e5", "f5g5", "f5e6", "f5f6", "f5g6", "d4e3"}},
  };
  for (const Case& c : cases) {
    Texts got = evasions(c.fen, true);
    Texts want = c.legal;
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << c.fen;
  }
}

TEST(LegalityTest, RookCheckIsNotAnsweredEnPassant) {
  // En passant is possible in the position, but the checker is a rook.
  Texts moves = evasions("8/8/8/8/k2pP3/8/8/R3K3 b - e3 0 1", false);
  EXPECT_FALSE(moves.empty());
  for (const std::string& m : moves) EXPECT_NE(m, "d4e3");
}

TEST(LegalityTest, InterpositionsFromTheKingOutwards) {
  // White bishop a4 checks the black king on e8.
  const Texts moves = evasions("rn2k3/1pp5/8/8/B7/8/8/4K3 b - - 0 1", true);
  EXPECT_EQ(moves, (Texts{"e8e7", "e8f7", "e8d8", "e8f8", "a8a4", "b8d7", "c7c6", "b8c6", "b7b5"}));
}

TEST(LegalityTest, PseudoMoveTest) {
  struct Case {
    const char* fen;
    Move move;
    bool pseudo, quiet;
  };
  Board board = board_of("4k3/4P3/8/8/8/8/8/4K2R w K - 0 1");
  const Case cases[] = {
      {"4k3/4P3/8/8/8/8/8/4K2R w K - 0 1", Move::make(sq("e7"), sq("e8")), false, false},
      {"4k3/4P3/8/8/8/8/8/4K2R w K - 0 1", Move::make(sq("e1"), sq("g1")), false, false},
      {"4k3/4P3/8/8/8/8/8/4K2R w K - 0 1", move_parse("e1g1", board), true, true},
      {"4k3/4P3/8/8/8/8/8/4K2R w K - 0 1", Move::make(sq("b1"), sq("c3")), false, false},
      {"4k3/4P3/8/8/8/8/8/4K2R w K - 0 1", Move::make(sq("h1"), sq("h8")), true, true},
      {START_FEN, Move::make(sq("e2"), sq("e4")), true, true},
      {START_FEN, Move::make(sq("e2"), sq("e5")), false, false},
      {START_FEN, Move::make(sq("b1"), sq("d2")), false, false},  // own man there
      {START_FEN, Move::make(sq("f1"), sq("c4")), false, false},  // blocked
      {START_FEN, Move::make(sq("e7"), sq("e5")), false, false},  // not the side to move
      {"4k3/8/8/8/8/3p4/4P3/4K3 w - - 0 1", Move::make(sq("e2"), sq("d3")), true, false},
      {"4k3/8/8/8/8/4p3/4P3/4K3 w - - 0 1", Move::make(sq("e2"), sq("e3")), false, false},
      {"4k3/8/8/8/8/4p3/4P3/4K3 w - - 0 1", Move::make(sq("e2"), sq("e4")), false, false},
      {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", Move::make(sq("e2"), sq("d3")), false, false},
  };
  for (const Case& c : cases) {
    Board b = board_of(c.fen);
    char text[MOVE_TEXT_SIZE];
    move_to_text(c.move, text, sizeof text);
    EXPECT_EQ(is_pseudo_move(c.move, b), c.pseudo) << c.fen << " " << text;
    EXPECT_EQ(is_pseudo_quiet(c.move, b), c.quiet) << c.fen << " " << text;
  }
}

TEST(LegalityTest, PinnedManStaysOnItsLine) {
  Board board = board_of("4k3/8/8/8/7q/8/5B2/4K3 w - - 0 1");
  EXPECT_FALSE(is_legal_given_pseudo(parse(board, "f2e3"), board));
  EXPECT_TRUE(is_legal_given_pseudo(parse(board, "f2g3"), board));
  EXPECT_TRUE(is_legal_given_pseudo(parse(board, "f2h4"), board));  // takes the pinner
  EXPECT_TRUE(is_legal_given_pseudo(parse(board, "e1f1"), board));
  Board rank = board_of("4k3/8/8/8/8/8/7r/4K3 w - - 0 1");
  EXPECT_FALSE(is_legal_given_pseudo(parse(rank, "e1d2"), rank));
  EXPECT_TRUE(is_legal_given_pseudo(parse(rank, "e1d1"), rank));
  // En passant that would bare the king along the rank.
  Board ep = board_of("8/8/8/KPp4r/8/8/8/7k w - c6 0 1");
  EXPECT_FALSE(is_legal_given_pseudo(parse(ep, "b5c6"), ep));
}

// Any legal evasion exists exactly when the position is not checkmate.
TEST(LegalityTest, AnyLegalEvasionMatchesTheFullList) {
  const char* cases[] = {
      "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3",  // mate
      "6rk/5Npp/8/8/8/8/8/6K1 b - - 0 1",                               // smothered mate
      "4r1k1/8/8/8/8/3n4/8/R3K3 w - - 0 1",
      "8/8/8/5k2/3pP3/8/8/4K3 b - e3 0 1",
      "4k3/8/8/8/7q/8/8/4K3 w - - 0 1",
  };
  const bool mate[] = {true, true, false, false, false};
  for (int i = 0; i < 5; ++i) {
    Board board = board_of(cases[i]);
    CheckInfo info;
    find_checkers(info, board);
    ASSERT_GT(info.count, 0) << cases[i];
    MoveList list;
    gen_evasions_legal(list, board, info);
    EXPECT_EQ(any_legal_evasion(board, info), list.size > 0) << cases[i];
    EXPECT_EQ(board_checkmated(board), mate[i]) << cases[i];
  }
}

}  // namespace

namespace {

// Along random games, for moves from every own man to every square (and the
// special kinds from the generated lists): is_pseudo_move accepts exactly the
// moves of the pseudo-legal list, is_pseudo_quiet exactly those of the quiet list.
TEST(LegalityTest, PseudoTestsMatchTheGeneratorsAlongRandomGames) {
  int positions = 0;
  random_walks(5, 40, 60, WALK_STARTS, [&](Board& board, const MoveList&, int) {
    if (board_in_check(board)) return;
    MoveList pseudo, quiets;
    gen_all_pseudo(pseudo, board);
    gen_quiets(quiets, board);
    std::vector<Move> candidates(pseudo.move, pseudo.move + pseudo.size);
    for (int from = 0; from < 64; ++from)
      for (int to = 0; to < 64; ++to)
        if (board.cells[to_square(Square64(from))] & (board.side_to_move + 1))
          candidates.push_back(Move::from_bits(to | from << 6));
    for (const Move m : candidates) {
      char text[MOVE_TEXT_SIZE];
      move_to_text(m, text, sizeof text);
      ASSERT_EQ(is_pseudo_move(m, board), list_contains(pseudo, m)) << text;
      ASSERT_EQ(is_pseudo_quiet(m, board), list_contains(quiets, m)) << text;
    }
    ++positions;
  });
  EXPECT_GT(positions, 500);
}

}  // namespace
