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
  std::string why;
  for (const std::string& m : moves)
    ASSERT_TRUE(position_append_move(line, std::u16string(m.begin(), m.end()).c_str(), why))
        << m << ": " << why;
}

void reset_fen(PositionLine& line, const std::u16string& fen) {
  std::string why;
  ASSERT_TRUE(position_reset_fen(line, fen.c_str(), why)) << why;
}

// The engine's board for a "position" command, as the engine sets it up.
Game game_of_command(const std::string& command) {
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
  return game_after(fen.c_str(), moves);
}

TEST(PositionLine, GrowsByOneMovesWordAndTheMoves) {
  PositionLine line;
  position_reset_startpos(line);
  EXPECT_EQ(text_of(line), "position startpos\n");
  EXPECT_EQ(line.length, 17);
  append_all(line, {"e2e4", "e7e5"});
  EXPECT_EQ(text_of(line), "position startpos moves e2e4 e7e5\n");
  EXPECT_EQ(line.text[line.length + 1], 0);

  reset_fen(line, u"4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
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
  Game full = game_after(STARTPOS_FEN, {});
  int repetitions = 0, restarts = 0;
  for (std::size_t ply = 0; ply < game.size(); ++ply) {
    append_all(line, {game[ply]});
    full.play(move_parse(game[ply].c_str(), full.board));
    ASSERT_LE(line.length, POSITION_TEXT_LIMIT);
    const std::string command = text_of(line);
    restarts += command.rfind("position fen", 0) == 0;
    const Game engine = game_of_command(command);
    ASSERT_EQ(fen_of(engine.board), fen_of(full.board)) << "ply " << ply;
    ASSERT_EQ(engine.board.hash, full.board.hash) << "ply " << ply;
    for (const std::string& reply : legal_moves(full.board)) {
      // The reply's position among each game's earlier ones.
      auto third_repetition = [&](const Game& g) {
        Board next = g.board;
        UndoRecord undo;
        play_move(next, move_parse(reply.c_str(), next), undo);
        KeyLine before;
        before.start(&g.history);
        before.push(g.board.hash);
        return board_third_repetition(next, before);
      };
      const bool repeated = third_repetition(full);
      ASSERT_EQ(repeated, third_repetition(engine)) << "ply " << ply << " " << reply;
      repetitions += repeated;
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
  reset_fen(line, std::u16string(start, start + std::strlen(start)));
  const std::vector<std::string> cycle = {"a1a2", "e8d8", "a2a1", "d8e8"};
  for (int i = 0; i < 1200; ++i) append_all(line, {cycle[i % 4]});
  EXPECT_LE(line.length, POSITION_TEXT_LIMIT);
  const Board engine = game_of_command(text_of(line)).board;
  EXPECT_EQ(fen_of(engine).substr(0, 26), std::string(start).substr(0, 26));
  EXPECT_TRUE(board_fifty_moves(engine));
}

// Host text is judged before it reaches the command: a FEN must read as a
// legal position, a move must be one legal move word; anything else leaves
// the line as it was, so nothing of it can run as a command of its own.
TEST(PositionLine, HostTextThatIsNoPositionOrMoveIsRefused) {
  const std::u16string start = u"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
  struct Case {
    std::u16string fen;
    const char* why;
  };
  const Case fens[] = {
      {u"", "no position given"},
      {u"this is no position", "bad FEN at character 1: 't' is neither a piece letter nor a digit"},
      {u"8/8/8/5QQ1/5kR1/6P1/8/K7 b - - 0 1", "illegal position: 4 men give check"},
      {start + u"\nquit", "not one line of FEN text"},
      {start + std::u16string(4096, u' ') + u"quit", "too long for a FEN"},
      {u"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\u00e9",
       "not one line of FEN text"},
  };
  PositionLine line;
  position_reset_startpos(line);
  append_all(line, {"e2e4"});
  const std::string before = text_of(line);
  std::string why;
  EXPECT_FALSE(position_reset_fen(line, nullptr, why));
  for (const Case& c : fens) {
    EXPECT_FALSE(position_reset_fen(line, c.fen.c_str(), why)) << c.why;
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(text_of(line), before);
  }
  const std::vector<std::pair<std::u16string, const char*>> moves = {
      {u"e2e4\nsetoption name Hash value 1024", "not a move word"},
      {u"e7e6 ", "not a move word"},
      {u"", "not a move word"},
      {u"e4e5", "not a legal move in this position"},  // White's pawn, Black to move
      {u"e7e4", "not a legal move in this position"},
      {u"g8g6", "not a legal move in this position"},
  };
  EXPECT_FALSE(position_append_move(line, nullptr, why));
  for (const auto& [move, reason] : moves) {
    EXPECT_FALSE(position_append_move(line, move.c_str(), why)) << reason;
    EXPECT_EQ(why, reason);
    EXPECT_EQ(text_of(line), before);
  }
  append_all(line, {"e7e5"});
  EXPECT_EQ(text_of(line), "position startpos moves e2e4 e7e5\n");

  // A promotion needs its piece, as the engine reads it.
  reset_fen(line, u"4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
  EXPECT_FALSE(position_append_move(line, u"a7a8", why));
  EXPECT_EQ(why, "not a legal move in this position");
}

// The FEN sent is the record's own writing of the position: what the engine
// reads is what the adapter checked.
TEST(PositionLine, FenIsSentAsTheRecordReadIt) {
  PositionLine line;
  reset_fen(line, u"4k3/8/8/8/8/8/8/R3K3 w KQkq - 7 40");
  EXPECT_EQ(text_of(line), "position fen 4k3/8/8/8/8/8/8/R3K3 w Q - 7 40\n");
}

TEST(GameRecord, FenFollowsCastlingEnPassantAndPromotion) {
  struct Case {
    const char* start;
    std::vector<std::string> moves;
    const char* fen;
  };
  const Case cases[] = {
      // No en-passant square where no man can take: the engine's board has none.
      {STARTPOS_FEN, {"e2e4"}, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 3 10",
       {"e1g1", "e8c8"},
       "2kr3r/8/8/8/8/8/8/R4RK1 w - - 5 11"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {"a1a8"}, "R3k2r/8/8/8/8/8/8/4K2R b Kk - 0 1"},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", {"e5d6"}, "4k3/8/3P4/8/8/8/8/4K3 b - - 0 1"},
      {"4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", {"b7b8n"}, "1N2k3/8/8/8/8/8/8/4K3 b - - 0 1"},
  };
  std::string why;
  for (const Case& c : cases) {
    GameRecord record;
    ASSERT_TRUE(record.reset_fen(c.start, why)) << why;
    for (const std::string& m : c.moves) ASSERT_TRUE(record.play(m.c_str(), why)) << m;
    EXPECT_EQ(record.fen(), c.fen) << c.start;
  }
  GameRecord record;
  EXPECT_FALSE(record.play("e7e5", why)) << "not the side to move";
  EXPECT_EQ(record.fen(), STARTPOS_FEN);
}

}  // namespace
