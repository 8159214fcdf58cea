// The terminal host: a game against the engine library, drawn with ncurses.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "clocks.h"
#include "engine_link.h"
#include "form_presenter.h"
#include "game.h"
#include "game_file.h"
#include "host_settings.h"
#include "review_worker.h"

struct AnalysisLine {
  int depth = 0, knps = 0, nodes = 0, time_ms = 0;
  std::string score, line;
  bool white_searched = true;  // the side the score's view is of
};

// How the board is drawn: figurines on coloured squares, letters on coloured
// squares, or letters alone (the last move in brackets).
enum class BoardStyle { FIGURINES, COLOURED_LETTERS, LETTERS };

class HostApp {
 public:
  explicit HostApp(BoardStyle style);
  // Loads the engine and starts a game; false with a message when the
  // library cannot be used.
  bool start(LoadEngineFunction load, std::string& error);
  void run();

 private:
  enum class Prompt { COMMAND, FEN, WHO_FIRST, SAVE_NAME, LOAD_NAME, SAVE_FIRST, RESIGN };
  struct PopupItem {
    std::string text;
    bool grayed = false, checked = false, separator = false;
    int id = 0;
  };

  // Engine events, taken on this thread.
  void take_events();
  void on_event(const EngineEvent& event);
  void engine_moved(const std::string& move);
  void check_flags();

  // The game (host_app.cpp).
  const Game& board_game() const { return analysing_ ? analysis_game_ : game_; }
  bool human_to_move() const;
  void stop_engine();
  void cancel_search();
  void engine_new_game(bool human_first, bool analyse, const std::string& fen);
  void new_game(bool human_white, const std::string& fen);
  void resume_game();
  void toggle_analysis();
  void human_move(const std::string& text);
  void after_ply();
  void undo();
  void resign();  // asks first (Prompt::RESIGN)
  void resign_now();
  void game_over(const std::string& result, const std::string& reason);
  bool unsaved() const;
  bool save_game(const std::string& path);
  void load_game(const std::string& path, int number);
  void with_game_saved(std::function<void()> then);
  void menu_command(int id);

  // Commands and keys (host_commands.cpp).
  void handle_key(int key);
  void submit(const std::string& line);
  // typed: the command word as typed (the reply to an unknown one echoes it).
  void command(const std::string& typed, const std::string& rest);
  void request_quit();

  // The host's own analysis (host_review.cpp): hint, review and its screen.
  std::string game_text() const;
  std::string review_path() const;
  void hint();
  void review(const std::string& rest);
  void poll_worker();
  void review_screen(const GameReview& review, const std::string& saved);

  // Menus (host_menus.cpp) and the help screen (host_help.cpp).
  void engine_menu();
  void game_menu();
  int popup(const std::string& title, const std::vector<PopupItem>& items);
  void help_screen();

  // Drawing (host_draw.cpp).
  void draw();
  void draw_board(int top, int left, int cell_width, int cell_height);
  void draw_panel(int top, int left, int width, int rows);
  void draw_analysis(int top, int left, int width, int rows);

  EventQueue queue_;
  Clocks clocks_;
  QueuedCallbacks callbacks_{queue_, clocks_};
  FormPresenter presenter_;
  EnginePlugin* engine_ = nullptr;
  std::string engine_name_ = "Engine";
  BoardStyle style_;
  HostSettings settings_;

  Game game_;                         // the game played; analysis does not touch it
  Game analysis_game_;                // the board of the analysis
  std::vector<ClockState> clock_at_;  // the clocks as each ply of game_ was reached
  bool human_white_ = true;
  bool analysing_ = false;
  bool engine_thinking_ = false;
  bool show_analysis_ = true;
  bool flipped_ = false;
  bool quit_ = false;
  int awaited_stale_moves_ = 0;  // best moves of a stopped search still to come
  bool cancelling_ = false, search_restarted_ = false;

  // Saving: where game_ went last, and what it was then.
  std::string pgn_path_ = "zemrak-game.pgn";
  PgnPlace saved_place_;
  std::string saved_state_;

  std::vector<AnalysisLine> analysis_;
  std::string statistics_;
  std::string message_;
  Prompt prompt_ = Prompt::COMMAND;
  std::string input_;
  std::string pending_fen_;
  std::function<void()> after_save_question_;

  ReviewWorker worker_;
  PgnPlace review_place_;  // where the last review went (a new one replaces it)
};

// The time control in words ("25 min", "40 moves in 25 min + 10 s", "4 s per move").
std::string time_control_text(const TimeControl& control);
