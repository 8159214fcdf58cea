#include "board/fen.h"

#include <cstring>

#include "board/consistency.h"
#include "board_fixture.h"

namespace {

std::string bad_fen(int pos) {
  return "board_from_fen(): bad FEN (pos=" + std::to_string(pos) + ")\n";
}
const std::string ILLEGAL = "board_init_list(): illegal position\n";

std::string read_error(const char* fen) {
  return fatal_text([fen] {
    Board board;
    board_from_fen(board, fen);
  });
}

TEST(FenTest, LayoutErrorsReportTheirIndex) {
  struct Case {
    const char* fen;
    int pos;
  };
  const Case cases[] = {
      {"rnbqkbnr/ppppp5p/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 14},  // rank exceeds 8
      {"rnbqkbnr/ppp5p/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 13},    // full, then no '/'
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/rnbqkbn/ w KQkq - 0 1", 42},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN", 42},  // ends inside the placement
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", 45},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1", 44},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w kK - 0 1", 47},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KK - 0 1", 47},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e3 0 1", 52},  // White: must be 6
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq e6 0 1", 52},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq x 0 1", 51},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq", 50},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNRw KQkq - 0 1", 43},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP RNBQKBNR w KQkq - 0 1", 34},
      {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(read_error(c.fen), bad_fen(c.pos)) << c.fen;
}

TEST(FenTest, ImpossiblePositionsAreRefused) {
  const char* cases[] = {
      "8/8/8/8/8/8/8/8 w - -",                        // no kings
      "4k3/8/8/8/8/8/8/K3K3 w - - 0 1",               // two white kings
      "4k3/8/8/8/8/8/8/p3K3 w - - 0 1",               // black pawn on rank 1
      "4k3/8/8/8/8/8/PPPPPPPP/P3K3 w - - 0 1",        // pawn on rank 1 (and nine)
      "4k3/8/8/8/8/P7/PPPPPPPP/4K3 w - - 0 1",        // nine white pawns
      "4k3/8/8/8/8/8/8/4R2K w - - 0 1",               // White to move, black king attacked
      "4k3/8/8/8/8/8/8/4K2x w - - 0 1",               // (a layout error, for contrast)
      "QQQQkQQQ/QQQQQQQQ/8/8/8/8/PP6/4K3 b - - 0 1",  // 17 white men
  };
  EXPECT_EQ(read_error(cases[0]), ILLEGAL);
  for (int i = 1; i < 6; ++i) EXPECT_EQ(read_error(cases[i]), ILLEGAL) << cases[i];
  EXPECT_EQ(read_error(cases[6]), bad_fen(19));
  EXPECT_EQ(read_error(cases[7]), ILLEGAL);
}

TEST(FenTest, FailedReadLeavesTheBoardUntouched) {
  Board board = board_of(START_FEN);
  Board before;
  board_copy(before, board);
  fatal_text([&] { board_from_fen(board, "4k3/8/8/8/8/8/8/4K2x w - - 0 1"); });
  fatal_text([&] { board_from_fen(board, "4k3/8/8/8/8/8/8/4R2K w - - 0 1"); });
  EXPECT_EQ(std::memcmp(&board, &before, sizeof board), 0);
}

TEST(FenTest, StartPosition) {
  Board board = board_of(START_FEN);
  EXPECT_EQ(board.side_to_move, WHITE);
  EXPECT_EQ(board.castle_rights, 15);
  EXPECT_EQ(board.en_passant, 0);
  EXPECT_EQ(board.halfmove_clock, 0);
  EXPECT_EQ(board.hash, 0x463B96181691FC9CULL);
  EXPECT_TRUE(board_is_consistent(board));
  char text[FEN_BUFFER_SIZE];
  EXPECT_FALSE(fen_write(board, text, 91));
  ASSERT_TRUE(fen_write(board, text, sizeof text));
  EXPECT_STREQ(text, START_FEN);
}

TEST(FenTest, LenientFields) {
  struct Case {
    const char* fen;
    int rights, en_passant, clock;
  };
  const Case cases[] = {
      // King on f1: only Black's rights survive.
      {"r3k2r/8/8/8/8/8/8/R4K1R w KQkq - 0 1", CASTLE_BK | CASTLE_BQ, 0, 0},
      {"r3k2r/8/8/8/8/8/8/R3K2R w Qk - 0 1", CASTLE_WQ | CASTLE_BK, 0, 0},
      {"r3k2r/8/8/8/8/8/8/R3K2R w  - 0 1", 0, 0, 0},  // empty castling field
      // After e2e4: no black pawn beside it, so no en-passant square.
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", 15, 0, 0},
      {"rnbqkbnr/pppp1ppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", 15, sq("e3"), 0},
      {"4k3/8/8/8/8/8/8/4K3 w - - 12abc", 0, 0, 12},
      {"4k3/8/8/8/8/8/8/4K3 w - - x", 0, 0, 0},
      {"4k3/8/8/8/8/8/8/4K3 w - -", 0, 0, 0},
      {"4k3/8/8/8/8/8/8/4K3 w - - 99999999999999 1", 0, 0, HALFMOVE_CLOCK_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fen);
    Board board = board_of(c.fen);
    EXPECT_EQ(board.castle_rights, c.rights);
    EXPECT_EQ(board.en_passant, c.en_passant);
    EXPECT_EQ(board.halfmove_clock, c.clock);
    EXPECT_EQ(board.key_count, c.clock);
    EXPECT_TRUE(board_is_consistent(board));
  }
}

TEST(FenTest, WriteRoundTrips) {
  const char* cases[] = {
      KIWIPETE_FEN,
      "rnbqkbnr/pppp1ppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 17 1",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
      "r3k2r/8/8/8/8/8/8/R3K2R b Kq - 3 1",
  };
  for (const char* fen : cases) {
    Board board = board_of(fen);
    char text[FEN_BUFFER_SIZE];
    ASSERT_TRUE(fen_write(board, text, sizeof text));
    EXPECT_STREQ(text, fen);
  }
}

}  // namespace
