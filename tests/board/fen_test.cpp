#include "board/fen.h"

#include <cstring>

#include "board/consistency.h"
#include "board_fixture.h"

namespace {

// The refusal text of fen_read, or "(read)" when the text is accepted.
std::string refusal(const char* fen) {
  test_board_startup();
  Board board;
  char why[200];
  return fen_read(board, fen, why, sizeof why) ? "(read)" : why;
}

std::string bad_fen(int pos, const char* what) {
  return "bad FEN at character " + std::to_string(pos + 1) + ": " + what;
}

TEST(FenTest, LayoutErrorsReportWhatAndWhere) {
  struct Case {
    const char* fen;
    int pos;  // 0-based, as the message counts from 1
    const char* what;
  };
  const char* no_piece = "'/' is neither a piece letter nor a digit";
  const char* castling = "the castling field is '-' or the letters K, Q, k, q in this order";
  const Case cases[] = {
      {"rnbqkbnr/ppppp5p/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 14,
       "rank 7 has more than eight squares"},
      {"rnbqkbnr/ppp5p/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 13, "expected '/' after rank 7"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/rnbqkbn/ w KQkq - 0 1", 42, no_piece},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN", 42, "the text ends inside the placement"},
      {"4k3/8/8/8/8/8/8/4K2x w - - 0 1", 19, "'x' is neither a piece letter nor a digit"},
      {"4k3/8/8/8/8/8/8/4K2\t w - - 0 1", 19, "byte 0x09 is neither a piece letter nor a digit"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP RNBQKBNR w KQkq - 0 1", 34, "expected '/' after rank 2"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNRw KQkq - 0 1", 43,
       "expected a space after the placement"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1", 44,
       "the side to move is 'w' or 'b'"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", 45,
       "expected a space after the side to move"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR wKQkq - 0 1", 45,
       "expected a space after the side to move"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w kK - 0 1", 47, castling},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KK - 0 1", 47, castling},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq", 50, castling},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e3 0 1", 52,
       "with White to move the en-passant square is on rank 6"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq e6 0 1", 52,
       "with Black to move the en-passant square is on rank 3"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq x 0 1", 51,
       "the en-passant field is '-' or a square"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq ", 51,
       "the en-passant field is '-' or a square"},
      {"", 0, "the text ends inside the placement"},
      {"garbage", 0, "'g' is neither a piece letter nor a digit"},
  };
  for (const Case& c : cases) EXPECT_EQ(refusal(c.fen), bad_fen(c.pos, c.what)) << c.fen;
}

// Every fault of the set-up, the positions the generators cannot work with
// included (more than two checkers, double checks no move can give).
TEST(FenTest, ImpossiblePositionsAreRefused) {
  struct Case {
    const char* fen;
    const char* why;
  };
  const Case cases[] = {
      {"8/8/8/8/8/8/8/8 w - -", "White has no king"},
      {"4k3/8/8/8/8/8/8/8 w - -", "White has no king"},
      {"8/8/8/8/8/8/8/4K3 b - -", "Black has no king"},
      {"4k3/8/8/8/8/8/8/K3K3 w - - 0 1", "White has more than one king"},
      {"4k3/8/8/8/8/8/8/p3K3 w - - 0 1", "pawn on a1"},
      {"4k2P/8/8/8/8/8/8/4K3 w - - 0 1", "pawn on h8"},
      {"4k3/8/8/8/8/P7/PPPPPPPP/4K3 w - - 0 1", "White has more than 8 pawns"},
      {"QQQQkQQQ/QQQQQQQQ/8/8/8/8/PP6/4K3 b - - 0 1", "White has more than 16 men"},
      {"4k3/8/8/8/8/8/8/NNNNKNNN b - - 0 1", "(read)"},
      {"4k3/8/8/8/8/N7/PPPPPPPP/NNNNKNNN b - - 0 1", "White has more than 16 men"},
      {"4k3/8/8/8/8/8/8/4R2K w - - 0 1", "Black is in check with White to move"},
      {"8/8/8/8/8/8/3k4/4K3 b - - 0 1", "White is in check with Black to move"},
      {"8/8/8/5QQ1/5kR1/6P1/8/K7 b - - 0 1", "4 men give check"},
      {"8/8/3N4/8/4k3/8/5N2/K3R3 b - - 0 1", "3 men give check"},
      {"8/8/8/8/4k3/3P1P2/8/K7 b - - 0 1", "two pawns give check"},
      {"8/8/5N2/8/4k3/3P4/8/K7 b - - 0 1", "a pawn and a knight give check"},
      {"8/8/5N2/8/4k3/2N5/8/K7 b - - 0 1", "two knights give check"},
      {"4r3/8/8/8/4K3/8/8/k3r3 w - - 0 1", "two sliders give check along one line"},
      {"8/8/8/2b5/1q2K3/8/8/k7 w - - 0 1", "(read)"},  // queen and bishop: a discovery
      {"8/8/8/8/4k3/3P4/8/K3R3 b - - 0 1", "(read)"},  // pawn and rook
      {"8/8/5N2/8/R3k3/8/8/K7 b - - 0 1", "(read)"},   // knight and rook
  };
  for (const Case& c : cases) {
    const std::string expected =
        c.why == std::string("(read)") ? c.why : std::string("illegal position: ") + c.why;
    EXPECT_EQ(refusal(c.fen), expected) << c.fen;
  }
}

TEST(FenTest, TheFatalFormNamesTheReason) {
  EXPECT_EQ(fatal_text([] {
              Board board;
              board_from_fen(board, "4k3/8/8/8/8/8/8/4K2x w - - 0 1");
            }),
            "board_from_fen(): " + bad_fen(19, "'x' is neither a piece letter nor a digit") + "\n");
  EXPECT_EQ(fatal_text([] {
              Board board;
              board_from_fen(board, "8/8/8/8/8/8/8/8 w - -");
            }),
            "board_from_fen(): illegal position: White has no king\n");
}

TEST(FenTest, FailedReadLeavesTheBoardUntouched) {
  Board board = board_of(START_FEN);
  Board before;
  board_copy(before, board);
  char why[8];  // a short buffer gets a cut reason
  EXPECT_FALSE(fen_read(board, "4k3/8/8/8/8/8/8/4K2x w - - 0 1", why, sizeof why));
  EXPECT_STREQ(why, "bad FEN");
  EXPECT_FALSE(fen_read(board, "4k3/8/8/8/8/8/8/4R2K w - - 0 1", nullptr, 0));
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
      // A square no double step can just have made is dropped: the pawn's
      // start or crossed square taken, or the mover was in check before it.
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", 0, sq("d6"), 0},
      {"4k3/3n4/8/3pP3/8/8/8/4K3 w - d6 0 1", 0, 0, 0},
      {"4k3/8/3n4/3pP3/8/8/8/4K3 w - d6 0 1", 0, 0, 0},
      {"4k3/8/8/3pP3/8/8/8/3K3q w - d6 0 1", 0, 0, 0},         // in check before the step
      {"4k3/8/8/3pP3/4K3/8/8/8 w - d6 0 1", 0, sq("d6"), 0},   // the pawn gives check
      {"2b1k3/8/8/3pPK2/8/8/8/8 w - d6 0 1", 0, sq("d6"), 0},  // the step uncovers check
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
