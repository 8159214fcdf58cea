#include "board/makemove.h"

#include <cstring>
#include <random>

#include "board/consistency.h"
#include "board/keys.h"
#include "board_fixture.h"

namespace {

void expect_consistent(const Board& board, const char* when) {
  char why[200] = "";
  EXPECT_TRUE(board_is_consistent(board, why, sizeof why)) << when << ": " << why;
}

// Make/unmake must restore the record byte for byte.
bool same_board(const Board& a, const Board& b) { return std::memcmp(&a, &b, sizeof(Board)) == 0; }

// Names the first field that differs, for failure messages.
std::string first_difference(const Board& a, const Board& b) {
  const auto* pa = reinterpret_cast<const unsigned char*>(&a);
  const auto* pb = reinterpret_cast<const unsigned char*>(&b);
  for (std::size_t i = 0; i < sizeof(Board); ++i)
    if (pa[i] != pb[i]) return "byte " + std::to_string(i) + " of the record";
  return "none";
}

UndoRecord play(Board& board, const char* text) {
  UndoRecord record;
  // The text is parsed against the board before the move, since castling and en passant are
  // recognised from the position.
  play_move(board, parse(board, text), record);
  return record;
}

TEST(MakeMoveTest, EnPassantSquareOnlyWhenACaptureIsPossible) {
  Board board = board_of(START_FEN);
  play(board, "e2e4");
  // No black pawn stands on d4 or f4 to take on e3, so no square is stored. After f7f5 below, the
  // white pawn on e5 can take on f6, and the square is kept.
  EXPECT_EQ(board.en_passant, 0);
  EXPECT_EQ(board.hash, key_of_position(board));
  play(board, "d7d5");
  play(board, "e4e5");
  play(board, "f7f5");
  EXPECT_EQ(board.en_passant, sq("f6"));
  EXPECT_EQ(board.hash, key_of_position(board));
  EXPECT_EQ(board.hash, 0x22A48B5A8E47FF78ULL);
}

TEST(MakeMoveTest, SpecialMoves) {
  {
    Board board = board_of("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 5 1");
    play(board, "e1g1");
    EXPECT_EQ(board.cells[sq("g1")], WHITE_KING);
    EXPECT_EQ(board.cells[sq("f1")], WHITE_ROOK);
    EXPECT_EQ(board.cells[sq("h1")], CELL_EMPTY);
    // All four rights make 15; castling spends both of White's and leaves 12.
    EXPECT_EQ(board.castle_rights, 12);
    EXPECT_EQ(board.halfmove_clock, 6);
    expect_consistent(board, "after O-O");
  }
  {
    // Capturing the rook on h8 takes Black's king-side right.
    Board board = board_of("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    play(board, "h1h8");
    // White's king-side right goes too, because the same move takes the rook off h1.
    EXPECT_EQ(board.castle_rights, CASTLE_WQ | CASTLE_BQ);
    EXPECT_EQ(board.last_capture_to, sq("h8"));
    expect_consistent(board, "after h1h8");
  }
  {
    Board board = board_of("1r1qk3/P7/8/8/8/8/8/Q3K3 w - - 0 1");
    const UndoRecord record = play(board, "a7b8q");
    EXPECT_TRUE(record.captured);
    EXPECT_EQ(record.captured_piece, BLACK_ROOK);
    // The pawn on a7 is White's only one, so its index is 0.
    EXPECT_EQ(record.pawn_index, 0);
    // The new queen joins the end of the queens, before any rook.
    EXPECT_EQ(board.piece_list[WHITE][1], sq("a1"));
    EXPECT_EQ(board.piece_list[WHITE][2], sq("b8"));
    EXPECT_EQ(board.kind_count[0], 0);
    EXPECT_EQ(board.last_capture_to, sq("b8"));
    expect_consistent(board, "after a7b8q");
  }
  {
    Board board = board_of("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
    play(board, "e5d6");
    EXPECT_EQ(board.cells[sq("d5")], CELL_EMPTY);
    EXPECT_EQ(board.cells[sq("d6")], WHITE_PAWN);
    // The capture square is where the moving pawn lands, d6, not d5, where the captured pawn
    // stood.
    EXPECT_EQ(board.last_capture_to, sq("d6"));
    expect_consistent(board, "after e5d6");
  }
}

TEST(MakeMoveTest, NullMoveClearsAndRestoresTheEnPassantSquare) {
  Board board = board_of("4k3/8/8/3pP3/8/8/8/4K3 w - d6 7 1");
  Board before;
  board_copy(before, board);
  UndoRecord record;
  play_null(board, record);
  EXPECT_EQ(board.en_passant, 0);
  EXPECT_EQ(board.side_to_move, BLACK);
  // The clock drops from 7 to 0 here; a null move does not count on to 8.
  EXPECT_EQ(board.halfmove_clock, 0);
  EXPECT_EQ(board.hash, key_of_position(board));
  expect_consistent(board, "after null");
  take_back_null(board, record);
  EXPECT_TRUE(same_board(board, before));
}

// Random games from several positions: every make keeps every invariant and
// the keys equal the recomputed ones; every unmake restores the board exactly.
TEST(MakeMoveTest, RandomPlayoutsKeepTheInvariants) {
  std::vector<WalkStart> starts(std::begin(WALK_STARTS), std::end(WALK_STARTS));
  starts.push_back({"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", false});
  std::mt19937 random(20261222);
  int plies = 0;
  for (int game = 0; game < 2000; ++game) {
    const WalkStart& start = starts[game % starts.size()];
    Board board = board_of(start.fen, start.chess960);
    Board saved[80];
    UndoRecord records[80];
    Move moves[80];
    int depth = 0;
    while (depth < 80) {
      MoveList list;
      gen_legal(list, board);
      if (list.size == 0) break;
      moves[depth] = list.move[random() % list.size];
      // saved[depth] holds the board before moves[depth], so taking that move back must give
      // exactly this copy.
      board_copy(saved[depth], board);
      play_move(board, moves[depth], records[depth]);
      ++depth;
      ++plies;
      char why[200] = "";
      ASSERT_TRUE(board_is_consistent(board, why, sizeof why)) << "game " << game << ": " << why;
      // A null move now and then, where the search would try one.
      if (random() % 8 == 0 && !board_in_check(board)) {
        Board before;
        board_copy(before, board);
        UndoRecord null_record;
        play_null(board, null_record);
        ASSERT_TRUE(board_is_consistent(board, why, sizeof why))
            << "null, game " << game << ": " << why;
        // The null record is not kept in records, so the null move must be undone before the next
        // move is played.
        take_back_null(board, null_record);
        ASSERT_TRUE(same_board(board, before)) << "null, game " << game;
      }
      // Now and then step back and forth, so unmake is tried mid-game too.
      if (random() % 4 == 0) {
        --depth;
        take_back_move(board, moves[depth], records[depth]);
        ASSERT_TRUE(same_board(board, saved[depth]))
            << "game " << game << " " << first_difference(board, saved[depth]);
        play_move(board, moves[depth], records[depth]);
        ++depth;
      }
    }
    while (depth > 0) {
      --depth;
      take_back_move(board, moves[depth], records[depth]);
      ASSERT_TRUE(same_board(board, saved[depth])) << "game " << game << " ply " << depth;
    }
  }
  // At most 2000 * 80 = 160000 plies are possible. The floor asks for more than 25 a game on
  // average, so games that end early cannot leave the test nearly empty.
  EXPECT_GT(plies, 50000);
}

}  // namespace
