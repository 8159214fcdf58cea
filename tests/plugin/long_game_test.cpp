// A 1,000-ply game through the library: the position command outgrows one
// engine line and the pipe, and the engine must still know the game exactly.
#include "tests/plugin/long_game.h"

#include "board/gamestate.h"
#include "tests/plugin/plugin_host.h"

namespace {

// Four quiet moves that bring the position of board back: a piece of each
// side goes out and returns.
std::vector<std::string> out_and_back(Board board) {
  for (const std::string& a : legal_moves(board)) {
    Board b1 = board_after(fen_of(board).c_str(), {});
    board_copy(b1, board);
    UndoRecord u1;
    const Move ma = move_parse(a.c_str(), b1);
    if (move_captures(ma, b1)) continue;
    play_move(b1, ma, u1);
    for (const std::string& b : legal_moves(b1)) {
      const Move mb = move_parse(b.c_str(), b1);
      if (move_captures(mb, b1) || b1.cells[mb.from()] == 0) continue;
      const std::string back_a = a.substr(2, 2) + a.substr(0, 2);
      const std::string back_b = b.substr(2, 2) + b.substr(0, 2);
      Board b2;
      board_copy(b2, b1);
      UndoRecord u2;
      play_move(b2, mb, u2);
      if (b2.halfmove_clock == 0 || !contains(legal_moves(b2), back_a)) continue;
      UndoRecord u3;
      play_move(b2, move_parse(back_a.c_str(), b2), u3);
      if (!contains(legal_moves(b2), back_b)) continue;
      return {a, b, back_a, back_b};
    }
  }
  return {};
}

TEST_F(PluginHostTest, ThousandPlyGameKeepsTheExactPositionAndEndsByRepetition) {
  std::vector<std::string> game = long_quiet_game(1000, 11);
  ASSERT_EQ(game.size(), 1000u);
  Board end = board_after(STARTPOS_FEN, game);
  const std::vector<std::string> cycle = out_and_back(end);
  ASSERT_EQ(cycle.size(), 4u);
  for (int i = 0; i < 3; ++i) game.insert(game.end(), cycle.begin(), cycle.end());
  // The first ply whose position is a third repetition, by the engine's own board.
  Game played = game_after(STARTPOS_FEN, {});
  std::size_t draw_ply = 0;
  for (std::size_t ply = 0; ply < game.size() && !draw_ply; ++ply) {
    played.play(move_parse(game[ply].c_str(), played.board));
    if (board_third_repetition(played.board, played.history)) draw_ply = ply;
  }
  ASSERT_GE(draw_ply, 1000u);

  write_game_settings();
  ASSERT_NE(start(), nullptr);
  // The host has ended the game, so the engine only sets up each position (it
  // ignores "go"): the test then takes seconds, not a search per move.
  engine_->new_game(1, 0, nullptr);
  engine_->end_game();
  for (std::size_t ply = 0; ply < draw_ply; ++ply)
    engine_->move_played(utf8_to_utf16(game[ply]).c_str());
  ASSERT_TRUE(wait_for_commands(
      [&](auto& c) { return c.size() > 2 * draw_ply && has_prefix(c.back(), "go wtime"); }, 60000));
  EXPECT_TRUE(host_.record().game_overs.empty());
  engine_->move_played(utf8_to_utf16(game[draw_ply]).c_str());
  ASSERT_TRUE(host_.wait_for([](auto& r) { return !r.game_overs.empty(); }));
  using Result = std::pair<std::string, std::string>;
  EXPECT_EQ(host_.record().game_overs, (std::vector<Result>{{"1/2-1/2", "Draw by repetition"}}));
  EXPECT_TRUE(host_.record().messages.empty());

  std::size_t longest = 0, restarted = 0;
  for (const std::string& c : log_commands()) {
    if (!has_prefix(c, "position")) continue;
    longest = std::max(longest, c.size());
    restarted += has_prefix(c, "position fen");
  }
  EXPECT_LE(longest, 4094u);
  EXPECT_GT(restarted, 0u);
}

}  // namespace
