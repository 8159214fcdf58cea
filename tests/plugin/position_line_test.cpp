#include "plugin/position_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "board/gamestate.h"
#include "tests/plugin/board_helper.h"
#include "tests/plugin/long_game.h"

namespace {

std::string text_of(const PositionLine& line) { return std::string(line.text, line.length + 1); }

void append_all(PositionLine& line, const std::vector<std::string>& moves) {
  for (const std::string& m : moves)
    position_append_move(line, std::u16string(m.begin(), m.end()).c_str());
}

// The engine's board for a "position" command, as the engine sets it up.
Board board_of_command(const std::string& command) {
  std::string fen = STARTPOS_FEN;
  std::string rest = command.substr(0, command.find('\n'));
  const std::size_t moves_at = rest.find(" moves");
  std::vector<std::string> moves;
  if (moves_at != std::string::npos) {
    std::istringstream words(rest.substr(moves_at + 6));
    for (std::string w; words >> w;) moves.push_back(w);
    rest.resize(moves_at);
  }
  if (rest.rfind("position fen ", 0) == 0) fen = rest.substr(13);
  return board_after(fen.c_str(), moves);
}

TEST(PositionLine, GrowsByOneMovesWordAndTheMoves) {
  PositionLine line;
  position_reset_startpos(line);
  EXPECT_EQ(text_of(line), "position startpos\n");
  EXPECT_EQ(line.length, 17);
  append_all(line, {"e2e4", "e7e5"});
  EXPECT_EQ(text_of(line), "position startpos moves e2e4 e7e5\n");
  EXPECT_EQ(line.text[line.length + 1], 0);

  position_reset_fen(line, u"4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
  EXPECT_EQ(text_of(line), "position fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 1\n");
  append_all(line, {"a7a8q"});
  EXPECT_EQ(text_of(line), "position fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 1 moves a7a8q\n");
}

// A 1,000-ply game: the command always fits one engine line, and the engine's
// position from it is the game's, with the same repetition history (every
// reply is tested for a third repetition on both boards).
TEST(PositionLine, LongGameKeepsTheExactPositionWithinOneEngineLine) {
  const std::vector<std::string> game = long_quiet_game(1000, 7);
  ASSERT_EQ(game.size(), 1000u);
  PositionLine line;
  position_reset_startpos(line);
  Board full = board_after(STARTPOS_FEN, {});
  int repetitions = 0, restarts = 0;
  for (std::size_t ply = 0; ply < game.size(); ++ply) {
    append_all(line, {game[ply]});
    UndoRecord undo;
    play_move(full, move_parse(game[ply].c_str(), full), undo);
    ASSERT_LE(line.length, POSITION_TEXT_LIMIT);
    const std::string command = text_of(line);
    restarts += command.rfind("position fen", 0) == 0;
    Board engine = board_of_command(command);
    ASSERT_EQ(fen_of(engine), fen_of(full)) << "ply " << ply;
    ASSERT_EQ(engine.hash, full.hash) << "ply " << ply;
    for (const std::string& reply : legal_moves(full)) {
      Board a, b;
      board_copy(a, full);
      board_copy(b, engine);
      UndoRecord ua, ub;
      play_move(a, move_parse(reply.c_str(), a), ua);
      play_move(b, move_parse(reply.c_str(), b), ub);
      ASSERT_EQ(board_third_repetition(a), board_third_repetition(b))
          << "ply " << ply << " " << reply;
      repetitions += board_third_repetition(a);
    }
  }
  EXPECT_GT(restarts, 0);
  EXPECT_GT(repetitions, 0) << "the game should offer repetitions to compare";
}

// Far past the fifty-move limit the moves since the last pawn move no longer
// fit: the command restarts from the current position (the half-move clock
// still tells the engine the game is drawn).
TEST(PositionLine, ShufflingPastTheFiftyMoveLimitStillFits) {
  const char* start = "4k3/8/8/8/8/8/8/R3K3 w - - 0 1";
  PositionLine line;
  position_reset_fen(line, std::u16string(start, start + std::strlen(start)).c_str());
  const std::vector<std::string> cycle = {"a1a2", "e8d8", "a2a1", "d8e8"};
  for (int i = 0; i < 1200; ++i) append_all(line, {cycle[i % 4]});
  EXPECT_LE(line.length, POSITION_TEXT_LIMIT);
  const Board engine = board_of_command(text_of(line));
  EXPECT_EQ(fen_of(engine).substr(0, 26), std::string(start).substr(0, 26));
  EXPECT_TRUE(board_fifty_moves(engine));
}

// Moves the record cannot follow leave the text as given (the engine judges).
TEST(PositionLine, UnreadableFenKeepsTheTextAsGiven) {
  PositionLine line;
  position_reset_fen(line, u"not a position");
  append_all(line, {"e2e4"});
  EXPECT_EQ(text_of(line), "position fen not a position moves e2e4\n");
  EXPECT_FALSE(line.game.tracking());
}

TEST(GameRecord, FenFollowsCastlingEnPassantAndPromotion) {
  struct Case {
    const char* start;
    std::vector<std::string> moves;
    const char* fen;
  };
  const Case cases[] = {
      {STARTPOS_FEN, {"e2e4"}, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 3 10",
       {"e1g1", "e8c8"},
       "2kr3r/8/8/8/8/8/8/R4RK1 w - - 5 11"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {"a1a8"}, "R3k2r/8/8/8/8/8/8/4K2R b Kk - 0 1"},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", {"e5d6"}, "4k3/8/3P4/8/8/8/8/4K3 b - - 0 1"},
      {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", {"b7b8n"}, "1N2k3/8/8/8/8/8/8/4K3 b - - 0 1"},
  };
  for (const Case& c : cases) {
    GameRecord record;
    ASSERT_TRUE(record.reset_fen(c.start));
    for (const std::string& m : c.moves) ASSERT_TRUE(record.play(m.c_str())) << m;
    EXPECT_EQ(record.fen(), c.fen) << c.start;
  }
  GameRecord record;
  EXPECT_FALSE(record.play("e7e5")) << "not the side to move";
  EXPECT_FALSE(record.tracking());
}

}  // namespace
