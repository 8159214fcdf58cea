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
  // The reason is read only after a failure, and it is copied into the returned string before the
  // local buffer goes out of scope.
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
  // The position is that of the character that can't be accepted, or one past the last when the
  // text is too short. In ppppp5p the digit at 14 would take rank 7 from five squares to ten, so
  // it is refused there; in ppp5p the rank is full after the 5, so the p at 13 stands where '/'
  // must be. In the field kK the k at 46 is accepted and the K at 47 is refused for coming out of
  // order.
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
  // Rows marked (read) are accepted neighbours of refused ones and keep the checks from growing
  // too strict. Seven knights pass, while a ninth pawn or a seventeenth man does not. Two checkers
  // pass when one can have moved off the other's line, as with a pawn and a rook; rooks on e8 and
  // e1 with the king between them on e4 are refused.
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
    // The std::string makes this a comparison of characters, not of pointers. Unlike a layout
    // fault, a set-up fault carries no character position, just the prefix and the reason.
    const std::string expected =
        c.why == std::string("(read)") ? c.why : std::string("illegal position: ") + c.why;
    EXPECT_EQ(refusal(c.fen), expected) << c.fen;
  }
}

// The fatal form puts its function name before the text fen_read would give and a newline after
// it. One case has a layout fault and the other a set-up fault, so both kinds are seen to end the
// engine.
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
  // Eight bytes hold seven characters and the closing zero, so the message is cut after "bad FEN".
  EXPECT_STREQ(why, "bad FEN");
  // A caller that wants no reason passes a null buffer of size 0. This text is well formed and
  // fails only on the position, as the rook on e1 checks Black with White to move, so the board
  // must survive a late refusal as well.
  EXPECT_FALSE(fen_read(board, "4k3/8/8/8/8/8/8/4R2K w - - 0 1", nullptr, 0));
  // Comparing bytes also catches a change in a field that no other check here reads.
  EXPECT_EQ(std::memcmp(&board, &before, sizeof board), 0);
}

TEST(FenTest, StartPosition) {
  Board board = board_of(START_FEN);
  EXPECT_EQ(board.side_to_move, WHITE);
  EXPECT_EQ(board.castle_rights, 15);
  EXPECT_EQ(board.en_passant, 0);
  EXPECT_EQ(board.halfmove_clock, 0);
  // A fixed value, so a change in the keys or in what goes into the hash shows up here.
  EXPECT_EQ(board.hash, 0x463B96181691FC9CULL);
  EXPECT_TRUE(board_is_consistent(board));
  char text[FEN_BUFFER_SIZE];
  // The text has 56 characters and would fit in 91 bytes, yet the write must be refused: the room
  // fen_write demands does not follow from the length of the text at hand.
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
    EXPECT_TRUE(board_is_consistent(board));
  }
}

TEST(FenTest, WriteRoundTrips) {
  // Text can come back unchanged only if the reader drops nothing, so the rights here have their
  // men at home and the square e3 has a black pawn on d4 that could capture there.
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

// Chess960 mode: rook files (Shredder-FEN) and K, Q, k, q for the outermost
// rook of a side (X-FEN), in any order; X-FEN is written back.
TEST(FenTest, Chess960CastlingFields) {
  struct Case {
    const char* fen;
    int rights;
    std::vector<const char*> rooks;  // of the rights held, in castle_rook order
    const char* written;             // castling field as fen_write gives it
  };
  // The king on f1 stands between rooks on e1 and g1, so the file letters G and E name the same
  // rooks as K and Q.
  const char* adjacent = "nbbqrkrn/pppppppp/8/8/8/8/PPPPPPPP/NBBQRKRN w ";
  // White has rooks on a1 and b1 left of the king on d1, and Q would mean the outer one, a1; the
  // right to castle with b1 therefore needs the letter B. Black's rook on h8 is the outer one, so
  // h and k mean the same.
  const char* two_on_a_wing = "r3k1rr/8/8/8/8/8/8/RR1K3R w ";
  const Case cases[] = {
      {"GEge", 15, {"g1", "e1", "g8", "e8"}, "KQkq"},
      {"KQkq", 15, {"g1", "e1", "g8", "e8"}, "KQkq"},
      {"egEG", 15, {"g1", "e1", "g8", "e8"}, "KQkq"},
      {"Gg", CASTLE_WK | CASTLE_BK, {"g1", "g8"}, "Kk"},
      {"-", 0, {}, "-"},
  };
  for (const Case& c : cases) {
    const std::string fen = std::string(adjacent) + c.fen + " - 0 1";
    SCOPED_TRACE(fen);
    const Board board = board_of(fen.c_str(), true);
    EXPECT_EQ(board.castle_rights, c.rights);
    std::vector<Square> rooks;
    // Bit i of the rights belongs to castle_rook[i], in the order White king's side, White queen's
    // side, Black king's side, Black queen's side. Entries without a right are skipped, not
    // compared.
    for (int i = 0; i < 4; ++i)
      if (board.castle_rights & (1 << i)) rooks.push_back(board.castle_rook[i]);
    std::vector<Square> expected;
    for (const char* name : c.rooks) expected.push_back(sq(name));
    EXPECT_EQ(rooks, expected);
    char text[FEN_BUFFER_SIZE];
    ASSERT_TRUE(fen_write(board, text, sizeof text));
    EXPECT_EQ(std::string(text), std::string(adjacent) + c.written + " - 0 1");
  }
  // White castles with the inner of two rooks on the queen's side (a file
  // letter in X-FEN), Black with the outer one on the king's side.
  for (const char* field : {"HBha", "KBkq", "BHah"}) {
    const std::string fen = std::string(two_on_a_wing) + field + " - 0 1";
    const Board board = board_of(fen.c_str(), true);
    EXPECT_EQ(board.castle_rook[1], sq("b1")) << field;
    EXPECT_EQ(board.castle_rook[2], sq("h8")) << field;
    char text[FEN_BUFFER_SIZE];
    ASSERT_TRUE(fen_write(board, text, sizeof text));
    EXPECT_EQ(std::string(text), std::string(two_on_a_wing) + "KBkq - 0 1");
  }
}

TEST(FenTest, Chess960CastlingFaultsAreRefused) {
  struct Case {
    const char* fen;
    int letter;  // the index of the refused letter in the castling field
    const char* what;
  };
  // Here a right without its men is an error, where the standard field drops it. A second right on
  // one wing is refused at its own letter, even when both letters name the same rook, as Q and A
  // do for a1.
  const Case cases[] = {
      {"4k3/8/8/8/8/8/8/4K3 w K - 0 1", 0, "no white rook on the king's side"},
      {"4k3/8/8/8/8/8/8/R3K3 w Kq - 0 1", 0, "no white rook on the king's side"},
      {"r3k3/8/8/8/8/8/8/R3K3 w Qk - 0 1", 1, "no black rook on the king's side"},
      {"4k3/8/8/8/8/8/8/R3K3 w H - 0 1", 0, "no white rook on h1"},
      {"4k3/8/8/8/8/8/8/R3K3 w E - 0 1", 0, "no white rook on e1"},
      {"4k3/8/8/8/8/8/4K3/R6R w A - 0 1", 0, "no white king on rank 1 to castle"},
      {"r6r/4k3/8/8/8/8/8/4K3 w a - 0 1", 0, "no black king on rank 8 to castle"},
      {"4k3/8/8/8/8/8/8/R3K1RR w GH - 0 1", 1, "a second white right on the king's side"},
      {"4k3/8/8/8/8/8/8/R3K2R w QA - 0 1", 1, "a second white right on the queen's side"},
      {"4k3/8/8/8/8/8/8/R3K2R w KX - 0 1", 1,
       "the castling field is '-', or K, Q, k, q and rook files (A-H, a-h)"},
  };
  for (const Case& c : cases) {
    test_board_startup();
    const std::string fen = c.fen;
    // The castling field starts after the second space. In the first case the spaces are at 19 and
    // 21, so the field is at 22 and its first letter is reported as character 23.
    const int field = static_cast<int>(fen.find(' ', fen.find(' ') + 1)) + 1;
    Board board;
    char why[200];
    EXPECT_FALSE(fen_read(board, c.fen, why, sizeof why, true)) << c.fen;
    EXPECT_EQ(std::string(why), bad_fen(field + c.letter, c.what)) << c.fen;
  }
  // Without Chess960 the standard field only: file letters are refused, a
  // right without its men is dropped.
  EXPECT_EQ(refusal("rkbbnnqr/pppppppp/8/8/8/8/PPPPPPPP/RKBBNNQR w HAha - 0 1"),
            bad_fen(46, "the castling field is '-' or the letters K, Q, k, q in this order"));
  // The kings stand on b1 and b8, not on the e-file, so standard mode accepts the text but keeps
  // none of the four rights.
  EXPECT_EQ(board_of("rkbbnnqr/pppppppp/8/8/8/8/PPPPPPPP/RKBBNNQR w KQkq - 0 1").castle_rights, 0);
}

}  // namespace
