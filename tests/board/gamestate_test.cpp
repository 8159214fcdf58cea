#include "board/gamestate.h"

#include "board/makemove.h"
#include "board_fixture.h"

namespace {

void play_line(Board& board, const char* const* moves, int count) {
  for (int i = 0; i < count; ++i) {
    UndoRecord record;
    play_move(board, parse(board, moves[i]), record);
  }
}

constexpr const char* SHUFFLE[4] = {"g1f3", "g8f6", "f3g1", "f6g8"};

TEST(GameStateTest, FiftyMoveRuleYieldsToMateAtExactlyOneHundred) {
  // Back-rank mate, with the clock at 100 and at 101.
  const char* mate100 = "R5k1/5ppp/8/8/8/8/8/6K1 b - - 100 80";
  const char* mate101 = "R5k1/5ppp/8/8/8/8/8/6K1 b - - 101 80";
  const char* quiet100 = "6k1/5ppp/8/8/8/8/8/R5K1 b - - 100 80";
  EXPECT_TRUE(board_checkmated(board_of(mate100)));
  EXPECT_FALSE(board_draw_by_rule(board_of(mate100)));
  EXPECT_FALSE(board_fifty_moves(board_of(mate100)));
  EXPECT_TRUE(board_draw_by_rule(board_of(mate101)));
  EXPECT_TRUE(board_fifty_moves(board_of(mate101)));
  EXPECT_TRUE(board_draw_by_rule(board_of(quiet100)));
  EXPECT_TRUE(board_fifty_moves(board_of(quiet100)));
  EXPECT_FALSE(board_fifty_moves(board_of("6k1/5ppp/8/8/8/8/8/R5K1 b - - 99 80")));
}

TEST(GameStateTest, Repetitions) {
  Board board = board_of(START_FEN);
  play_line(board, SHUFFLE, 4);  // the start position again, once before
  EXPECT_TRUE(board_draw_by_rule(board));
  EXPECT_FALSE(board_third_repetition(board));
  play_line(board, SHUFFLE, 4);  // third occurrence
  EXPECT_TRUE(board_third_repetition(board));
  play_line(board, SHUFFLE, 4);  // fourth: three earlier keys in the window
  EXPECT_FALSE(board_third_repetition(board));
  EXPECT_TRUE(board_draw_by_rule(board));

  // A pawn move resets the clock, so nothing before it counts.
  const char* pawn_move[1] = {"e2e4"};
  play_line(board, pawn_move, 1);
  EXPECT_FALSE(board_draw_by_rule(board));
}

TEST(GameStateTest, ShortClockNeverRepeats) {
  Board board = board_of(START_FEN);
  play_line(board, SHUFFLE, 4);
  board.halfmove_clock = 3;  // as if a capture had just happened
  EXPECT_FALSE(board_draw_by_rule(board));
  EXPECT_FALSE(board_third_repetition(board));
}

TEST(GameStateTest, MateAndStalemate) {
  Board start = board_of(START_FEN);
  EXPECT_FALSE(board_checkmated(start));
  EXPECT_FALSE(board_stalemated(start));
  // Every pseudo-legal move of the king walks into an attack; not in check.
  Board stalemate = board_of("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1");
  EXPECT_TRUE(board_stalemated(stalemate));
  EXPECT_FALSE(board_checkmated(stalemate));
  Board mate = board_of("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3");
  EXPECT_TRUE(board_checkmated(mate));
  EXPECT_FALSE(board_stalemated(mate));
}

// A game longer than the key history keeps its most recent half.
TEST(GameStateTest, LongGamesDoNotOverrunTheKeyHistory) {
  Board board = board_of("4k3/8/8/8/8/8/8/R3K3 w - - 1000 1");
  EXPECT_EQ(board.halfmove_clock, HALFMOVE_CLOCK_MAX > 1000 ? 1000 : HALFMOVE_CLOCK_MAX);
  const char* tour[4] = {"a1a2", "e8d8", "a2a1", "d8e8"};
  for (int i = 0; i < 1000; ++i) play_line(board, tour, 4);
  EXPECT_LE(board.key_count, KEY_HISTORY_SIZE);
  EXPECT_GT(board.key_count, 0);
  EXPECT_TRUE(board_draw_by_rule(board));
  board.halfmove_clock = 8;
  EXPECT_TRUE(board_draw_by_rule(board));  // repetitions still seen after the trim
}

}  // namespace
