#include "board/gamestate.h"

#include "board/makemove.h"
#include "board_fixture.h"

namespace {

Game game_of(const char* fen) { return {board_of(fen), {}}; }

void play_line(Game& game, const char* const* moves, int count) {
  for (int i = 0; i < count; ++i) game.play(parse(game.board, moves[i]));
}

// The search's test on the game's line, from the root.
bool draw_by_rule(const Game& game) {
  KeyLine line;
  line.start(&game.history);
  return board_draw_by_rule(game.board, line);
}

constexpr const char* SHUFFLE[4] = {"g1f3", "g8f6", "f3g1", "f6g8"};

TEST(GameStateTest, FiftyMoveRuleYieldsToMateAtExactlyOneHundred) {
  // Back-rank mate, with the clock at 100 and at 101.
  const char* mate100 = "R5k1/5ppp/8/8/8/8/8/6K1 b - - 100 80";
  const char* mate101 = "R5k1/5ppp/8/8/8/8/8/6K1 b - - 101 80";
  const char* quiet100 = "6k1/5ppp/8/8/8/8/8/R5K1 b - - 100 80";
  EXPECT_TRUE(board_checkmated(board_of(mate100)));
  EXPECT_FALSE(draw_by_rule(game_of(mate100)));
  EXPECT_FALSE(board_fifty_moves(board_of(mate100)));
  EXPECT_TRUE(draw_by_rule(game_of(mate101)));
  EXPECT_TRUE(board_fifty_moves(board_of(mate101)));
  EXPECT_TRUE(draw_by_rule(game_of(quiet100)));
  EXPECT_TRUE(board_fifty_moves(board_of(quiet100)));
  EXPECT_FALSE(board_fifty_moves(board_of("6k1/5ppp/8/8/8/8/8/R5K1 b - - 99 80")));
}

TEST(GameStateTest, Repetitions) {
  Game game = game_of(START_FEN);
  play_line(game, SHUFFLE, 4);  // the start position again, once before
  EXPECT_TRUE(draw_by_rule(game));
  EXPECT_FALSE(board_third_repetition(game.board, game.history));
  play_line(game, SHUFFLE, 4);  // third occurrence
  EXPECT_TRUE(board_third_repetition(game.board, game.history));
  play_line(game, SHUFFLE, 4);  // fourth: three earlier keys in the window
  EXPECT_FALSE(board_third_repetition(game.board, game.history));
  EXPECT_TRUE(draw_by_rule(game));

  // A pawn move resets the clock, so nothing before it counts.
  const char* pawn_move[1] = {"e2e4"};
  play_line(game, pawn_move, 1);
  EXPECT_FALSE(draw_by_rule(game));
}

// A search's line sees a repetition that spans the game's positions and its
// own, and forgets its moves as they are taken back.
TEST(GameStateTest, ASearchLineContinuesTheGame) {
  Game game = game_of(START_FEN);
  play_line(game, SHUFFLE, 2);  // the game: Nf3 Nf6
  Board board = game.board;
  KeyLine line;
  line.start(&game.history);
  Move moves[2];
  UndoRecord undo[2];
  for (int i = 0; i < 2; ++i) {  // the search: Ng1 Ng8, back to the start
    moves[i] = parse(board, SHUFFLE[2 + i]);
    line.push(board.hash);
    play_move(board, moves[i], undo[i]);
  }
  EXPECT_EQ(line.size(), 4);
  EXPECT_TRUE(board_draw_by_rule(board, line));
  take_back_move(board, moves[1], undo[1]);
  line.pop();
  EXPECT_EQ(line.size(), 3);
  EXPECT_FALSE(board_draw_by_rule(board, line));
}

TEST(GameStateTest, ShortClockNeverRepeats) {
  Game game = game_of(START_FEN);
  play_line(game, SHUFFLE, 4);
  game.board.halfmove_clock = 3;  // as if a capture had just happened
  EXPECT_FALSE(draw_by_rule(game));
  EXPECT_FALSE(board_third_repetition(game.board, game.history));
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
  Game game = game_of("4k3/8/8/8/8/8/8/R3K3 w - - 1000 1");
  EXPECT_EQ(game.board.halfmove_clock, HALFMOVE_CLOCK_MAX > 1000 ? 1000 : HALFMOVE_CLOCK_MAX);
  const char* tour[4] = {"a1a2", "e8d8", "a2a1", "d8e8"};
  for (int i = 0; i < 1000; ++i) play_line(game, tour, 4);
  EXPECT_LE(game.history.size(), KEY_HISTORY_SIZE);
  EXPECT_GT(game.history.size(), 0);
  EXPECT_TRUE(draw_by_rule(game));
  game.board.halfmove_clock = 8;
  EXPECT_TRUE(draw_by_rule(game));  // repetitions still seen after the trim
}

}  // namespace
