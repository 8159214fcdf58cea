// The terminal host: a game against the engine library, drawn with ncurses.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "clocks.h"
#include "engine_link.h"
#include "form_presenter.h"
#include "game.h"

struct AnalysisLine {
  int depth = 0, knps = 0, nodes = 0, time_ms = 0;
  std::string score, line;
};

class HostApp {
 public:
  HostApp();
  // Loads the engine and starts a game; false with a message when the
  // library cannot be used.
  bool start(LoadEngineFunction load, std::string& error);
  void run();

 private:
  enum class Prompt { COMMAND, FEN, WHO_FIRST, SAVE_NAME };
  struct PopupItem {
    std::string text;
    bool grayed = false, checked = false, separator = false;
    int id = 0;
  };

  // Engine events, taken on this thread.
  void take_events();
  void on_event(const EngineEvent& event);
  void check_flags();

  // The game.
  void new_game(bool human_white, bool analyse, const std::string& fen);
  void stop_engine();
  void human_move(const std::string& text);
  void game_over(const std::string& result, const std::string& reason);
  void save_pgn(const std::string& name);
  void menu_command(int id);
  bool human_to_move() const;

  // Input.
  void handle_key(int key);
  void submit(const std::string& line);
  void command(const std::string& word, const std::string& rest);
  void engine_menu();
  void game_menu();
  int popup(const std::string& title, const std::vector<PopupItem>& items);

  // Drawing.
  void draw();
  void draw_board(int top, int left);
  void draw_panel(int top, int left, int width);
  void draw_analysis(int top, int left, int width, int rows);

  EventQueue queue_;
  Clocks clocks_;
  QueuedCallbacks callbacks_{queue_, clocks_};
  FormPresenter presenter_;
  EnginePlugin* engine_ = nullptr;
  std::string engine_name_ = "Engine";
  Game game_;
  bool human_white_ = true;
  bool analysing_ = false;
  bool engine_thinking_ = false;
  bool show_analysis_ = true;
  bool flipped_ = false;
  bool quit_ = false;
  int awaited_stale_moves_ = 0;  // best moves of a stopped search still to come
  std::vector<AnalysisLine> analysis_;
  std::string statistics_;
  std::string message_;
  Prompt prompt_ = Prompt::COMMAND;
  std::string input_;
  std::string pending_fen_;
};

// The time control in words ("25 min", "40 moves in 25 min + 10 s", "4 s per move").
std::string time_control_text(const TimeControl& control);
