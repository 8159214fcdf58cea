/*
 * Checks the host's chess rules and game record against known results. A position is set from a
 * FEN, coordinate text becomes a move only if it matches a legal one, and that move is then
 * written in standard notation. Game adds the course of play: from its start position and the
 * moves played come the repetition draw and the PGN text. Most tests walk a table of cases.
 */
#include <gtest/gtest.h>

#include "game.h"
#include "rules.h"

namespace {

// perft counts the move sequences of a given length, so one missing or surplus move in castling,
// en passant or promotion changes the total. The two rows with 9467 are the same position with
// colours swapped and must agree.
TEST(HostRules, PerftCountsOfStandardPositions) {
  struct Case {
    const char* fen;
    int depth;
    long nodes;
  };
  const Case CASES[] = {
      {START_FEN, 3, 8902},
      {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3, 97862},
      {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4, 43238},
      {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3, 9467},
      {"r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", 3, 9467},
      {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 3, 62379},
  };
  for (const Case& c : CASES) {
    HostPosition pos;
    ASSERT_TRUE(position_from_fen(pos, c.fen)) << c.fen;
    EXPECT_EQ(perft(pos, c.depth), c.nodes) << c.fen;
  }
}

TEST(HostRules, UnplayableFensAreRefused) {
  const char* BAD[] = {
      "",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1",           // seven ranks
      "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",  // nine files
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1",  // side
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNX w KQkq - 0 1",  // piece letter
      "8/8/8/8/8/8/8/K7 w - - 0 1",                                // one king
      "k6P/8/8/8/8/8/8/K7 w - - 0 1",                              // pawn on the last rank
      "k7/8/8/8/8/8/8/K6r b - - 0 1",                              // side not to move in check
  };
  HostPosition pos;
  for (const char* fen : BAD) EXPECT_FALSE(position_from_fen(pos, fen)) << fen;
  // The same men as in the last refused FEN, but now the side in check is the one to move, which
  // is an ordinary position.
  EXPECT_TRUE(position_from_fen(pos, "k7/8/8/8/8/8/8/K6r w - - 0 1"));
}

// A promotion must name its piece, and the king is no choice: g2g1n passes, g2g1 and g2g1k fail. A
// piece letter on a move that promotes nothing, as in e8g8q, is refused too. Capitals are
// accepted, and e1e2 fails because Black is to move.
TEST(HostRules, MoveTextIsCheckedAgainstTheLegalMoves) {
  HostPosition pos;
  position_from_fen(pos, "r3k2r/8/8/8/8/8/6p1/R3K2R b KQkq - 0 1");
  struct Case {
    const char* text;
    bool legal;
  };
  const Case CASES[] = {{"e8g8", true},  {"e8c8", true},   {"g2h1q", true}, {"g2g1n", true},
                        {"g2g1", false}, {"g2g1k", false}, {"e8e9", false}, {"e1e2", false},
                        {"E8G8", true},  {"e8g8q", false}, {"", false}};
  for (const Case& c : CASES) {
    HostMove move;
    EXPECT_EQ(parse_move(pos, c.text, move), c.legal) << c.text;
  }
}

// The origin is added only as far as it is needed. Rooks on a1 and a4 share the file, so the rank
// decides: R1a2. Knights on a1, a3 and e1 all reach c2; a3 shares the file and e1 the rank, so the
// move needs both: Na1c2.
TEST(HostRules, StandardNotation) {
  struct Case {
    const char* fen;
    const char* move;
    const char* san;
  };
  const Case CASES[] = {
      {START_FEN, "g1f3", "Nf3"},
      {START_FEN, "e2e4", "e4"},
      {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", "exd5"},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", "exd6"},
      {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1g1", "O-O"},
      {"3k4/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1c1", "O-O-O+"},
      {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "a1d1", "Rd1"},  // the king blocks the other rook
      {"4k3/8/8/8/8/8/4K3/R6R w - - 0 1", "a1d1", "Rad1"},
      {"4k3/8/8/8/R7/8/8/R3K3 w Q - 0 1", "a1a2", "R1a2"},
      {"k7/8/8/8/8/N7/8/N3N2K w - - 0 1", "a1c2", "Na1c2"},
      {"k7/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7e8q", "e8=Q+"},
      {"k7/8/1K6/8/8/8/8/7R w - - 0 1", "h1h8", "Rh8#"},
  };
  for (const Case& c : CASES) {
    HostPosition pos;
    ASSERT_TRUE(position_from_fen(pos, c.fen)) << c.fen;
    HostMove move;
    ASSERT_TRUE(parse_move(pos, c.move, move)) << c.move;
    EXPECT_EQ(move_san(pos, move), c.san);
  }
}

TEST(HostRules, GameEnds) {
  struct Case {
    const char* fen;
    GameState state;
  };
  const Case CASES[] = {
      {"k7/1Q6/1K6/8/8/8/8/8 b - - 0 1", GameState::CHECKMATE},
      {"k7/8/1Q6/8/8/8/8/K7 b - - 0 1", GameState::STALEMATE},
      {"k7/8/8/8/8/8/8/K6R b - - 100 80", GameState::FIFTY_MOVES},
      {"k7/8/8/8/8/8/8/K5N1 b - - 0 1", GameState::MATERIAL},
      {"k7/8/8/8/8/8/8/K4NN1 b - - 0 1", GameState::ONGOING},
  };
  for (const Case& c : CASES) {
    HostPosition pos;
    ASSERT_TRUE(position_from_fen(pos, c.fen)) << c.fen;
    // The history is empty here, so the state comes from the position alone; repetition needs the
    // Game below.
    EXPECT_EQ(game_state(pos, {}), c.state) << c.fen;
  }
  Game game;
  game.start();
  // The start position stands at the beginning and again after four half-moves. Seven half-moves
  // leave it at two occurrences, and f6g8 makes the third.
  for (const char* m : {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1"})
    ASSERT_TRUE(game.play(m));
  EXPECT_EQ(game.state(), GameState::ONGOING);
  game.play("f6g8");
  EXPECT_EQ(game.state(), GameState::REPETITION);
}

// The game starts with Black to move at number 30, so the movetext opens with 30... and White's
// castling is move 31. A start other than the usual one must also be recorded in the SetUp and FEN
// tags.
TEST(HostGame, PgnHoldsTheMovesTheStartAndTheResult) {
  Game game;
  ASSERT_TRUE(game.start("4k3/8/8/8/8/8/4P3/4K2R b K - 0 30"));
  for (const char* m : {"e8d7", "e1g1", "d7e6"}) ASSERT_TRUE(game.play(m));
  game.set_result("1/2-1/2", "Agreed");
  std::string pgn = game.pgn("You", "Zemrak 2.1", "2026.12.22");
  EXPECT_NE(pgn.find("[White \"You\"]\n[Black \"Zemrak 2.1\"]\n[Result \"1/2-1/2\"]\n"),
            std::string::npos);
  EXPECT_NE(pgn.find("[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K2R b K - 0 30\"]"),
            std::string::npos);
  EXPECT_NE(pgn.find("[Termination \"normal\"]"), std::string::npos) << pgn;
  EXPECT_NE(pgn.find("\n30... Kd7 31. O-O Ke6 {Agreed} 1/2-1/2\n"), std::string::npos) << pgn;
  EXPECT_FALSE(game.play("e6e5x"));
}

// Numbers follow the FEN's counter and side to move: a line that Black begins opens with 1... and
// White's answer is number 2.
TEST(HostGame, AnalysisLinesInStandardNotation) {
  struct Case {
    const char* fen;
    const char* line;
    const char* san;
  };
  const Case CASES[] = {
      {START_FEN, "e2e4 e7e5 g1f3", "1. e4 e5 2. Nf3"},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", "c7c5 g1f3", "1... c5 2. Nf3"},
      {START_FEN, "e2e4 e2e4 g1f3", "1. e4 e2e4 g1f3"},  // kept as it came from the first bad word
      {START_FEN, "", ""},
  };
  for (const Case& c : CASES) {
    HostPosition pos;
    ASSERT_TRUE(position_from_fen(pos, c.fen));
    EXPECT_EQ(line_to_san(pos, c.line), c.san);
  }
}

TEST(HostGame, LongGamesWrapTheirMovetext) {
  Game game;
  game.start();
  // The knights go out and back, which offers 80 legal half-moves, enough to fill several lines.
  for (int i = 0; i < 20; ++i)
    for (const char* m : {"g1f3", "g8f6", "f3g1", "f6g8"}) game.play(m);
  std::string pgn = game.pgn("A", "B", "?");
  // The first blank line ends the tags, so only movetext lines are measured. The difference leaves
  // out the line break itself, which makes 79 characters the longest line that passes.
  std::size_t start = pgn.find("\n\n") + 2, line_start = start;
  for (std::size_t i = start; i < pgn.size(); ++i) {
    if (pgn[i] != '\n') continue;
    EXPECT_LT(i - line_start, 80u);
    line_start = i + 1;
  }
  EXPECT_NE(pgn.find(" *\n"), std::string::npos);  // no result yet
}

}  // namespace
