#include "host_app.h"

#include <chrono>
#include <csignal>
#include <ctime>
#include <fstream>
#include <sstream>
#include <thread>

#include "host_settings.h"
#include "terminal.h"
#include "text.h"

namespace {

constexpr int COMMAND_ABOUT = 50014;
constexpr int COMMAND_OPTIONS = 50015;
constexpr int COMMAND_MOVE_NOW = 50016;
constexpr int COMMAND_SHOW_ANALYSIS = 50017;
constexpr int COMMAND_LEVEL = 50018;
constexpr std::size_t ANALYSIS_KEPT = 40;

const char* const HELP =
    "Moves: e2e4, e7e8q.  Commands: menu (F2), game (F3), go, new, black, fen <FEN>, "
    "analyse, options, level, save [file], flip, about, quit";

bool looks_like_move(const std::string& text) {
  if (text.size() != 4 && text.size() != 5) return false;
  auto file = [](char c) { return c >= 'a' && c <= 'h'; };
  auto rank = [](char c) { return c >= '1' && c <= '8'; };
  return file(text[0]) && rank(text[1]) && file(text[2]) && rank(text[3]) &&
         (text.size() == 4 || std::string("qrbn").find(text[4]) != std::string::npos);
}

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string today() {
  std::time_t now = std::time(nullptr);
  char buffer[16];
  std::strftime(buffer, sizeof buffer, "%Y.%m.%d", std::localtime(&now));
  return buffer;
}

}  // namespace

std::string time_control_text(const TimeControl& c) {
  if (c.fixed_seconds) return std::to_string(c.fixed_seconds) + " s per move";
  std::string text = std::to_string(c.period_seconds / 60) + " min";
  if (c.period_seconds % 60) text = std::to_string(c.period_seconds) + " s";
  if (c.moves_per_period)
    text = std::to_string(c.moves_per_period) + " moves in " + text;
  else
    text += " game";
  if (c.increment_seconds) text += " + " + std::to_string(c.increment_seconds) + " s";
  return text;
}

HostApp::HostApp()
    : presenter_(queue_.wake_fd(), [this] {
        // Inside show_options or menu_command: take the engine's events and
        // draw, but call nothing on the engine until the form is closed.
        take_events();
        draw();
      }) {}

bool HostApp::start(LoadEngineFunction load, std::string& error) {
  clocks_.set_time_control(host_time_control_load());
  // LoadEngine waits for the engine's first answer (up to 10 s).
  put_text(0, 0, "zemrak-host: starting the engine...");
  refresh();
  engine_ = load(&callbacks_);
  if (!engine_) {
    error = "LoadEngine returned no engine";
    return false;
  }
  EngineInfo info{};
  info.size = sizeof info;
  if (engine_->get_info(&info)) {
    std::size_t length = 0;
    while (length < 32 && info.name[length]) ++length;
    engine_name_ = utf16_to_utf8(std::u16string(info.name, length).c_str());
  }
  engine_->set_show_analysis(show_analysis_ ? 1 : 0);
  new_game(true, false, "");
  return true;
}

// --- engine events ---

void HostApp::take_events() {
  for (const EngineEvent& event : queue_.take()) on_event(event);
}

void HostApp::on_event(const EngineEvent& e) {
  switch (e.kind) {
    case EngineEvent::BEST_MOVE: {
      if (awaited_stale_moves_ > 0) {
        --awaited_stale_moves_;
        return;
      }
      engine_thinking_ = false;
      if (analysing_ || !game_.result().empty()) return;
      bool white = game_.position().white_to_move;
      if (!game_.play(e.text)) {
        message_ = "The engine sent a move this host finds illegal: " + e.text;
        return;
      }
      clocks_.moved(white);
      // After the engine's move the person plays the side to move ("Move !"
      // on the person's turn hands the other side over).
      if (human_white_ != game_.position().white_to_move) {
        human_white_ = game_.position().white_to_move;
        flipped_ = !human_white_;
      }
      message_ = "Engine played " + game_.moves().back().san;
      std::string result, reason;
      state_result(game_.state(), game_.position().white_to_move, result, reason);
      if (!result.empty()) game_over(result, reason);
      return;
    }
    case EngineEvent::MESSAGE:
      message_ = e.text;
      return;
    case EngineEvent::GAME_OVER:
      if (!analysing_) game_over(e.text, e.text2);
      return;
    case EngineEvent::THINKING:
      engine_thinking_ = true;
      return;
    case EngineEvent::SHOW_ANALYSIS:
      show_analysis_ = e.values[0] != 0;
      return;
    case EngineEvent::TIME_CONTROL: {
      TimeControl control = time_control_from_report(e.values);
      clocks_.set_time_control(control);
      host_time_control_save(control);
      message_ = "Time control: " + time_control_text(control);
      if (game_.moves().empty() && !analysing_ && game_.result().empty()) {
        // Nothing played yet: the clocks start again with the new time.
        clocks_.reset();
        clocks_.start(game_.position().white_to_move);
      } else {
        message_ += " (the clocks follow it from the next game)";
      }
      return;
    }
    case EngineEvent::ANALYSIS: {
      char stats[96];
      std::snprintf(stats, sizeof stats, "depth %d, %d nodes, %d kn/s, %.1f s", e.values[0],
                    e.values[2], e.values[1], e.values[3] / 1000.0);
      statistics_ = stats;
      if (!e.has_texts) return;
      // The line starts from the position being searched: the current one
      // while the engine thinks or analyses.
      std::string moves =
          engine_thinking_ || analysing_ ? line_to_san(game_.position(), e.text2) : e.text2;
      AnalysisLine line{e.values[0], e.values[1], e.values[2], e.values[3], e.text, moves};
      while (!line.score.empty() && line.score.back() == ' ') line.score.pop_back();
      analysis_.insert(analysis_.begin(), line);
      if (analysis_.size() > ANALYSIS_KEPT) analysis_.pop_back();
      return;
    }
  }
}

void HostApp::check_flags() {
  if (analysing_ || !game_.result().empty() || !clocks_.running()) return;
  bool white = game_.position().white_to_move;
  if (!clocks_.flagged(white)) return;
  game_over(white ? "0-1" : "1-0", white ? "White lost on time" : "Black lost on time");
  engine_->end_game();
  if (engine_thinking_) {
    ++awaited_stale_moves_;
    engine_thinking_ = false;
  }
}

// --- the game ---

bool HostApp::human_to_move() const { return game_.position().white_to_move == human_white_; }

// Ends the engine's work for the current game. A stopped search still sends
// its best move; it is dropped when it comes.
void HostApp::stop_engine() {
  if (engine_thinking_ || analysing_) engine_->end_game();
  if (engine_thinking_ && !analysing_) ++awaited_stale_moves_;
  engine_thinking_ = false;
  // Let the stopped search answer before the next game starts, so that its
  // move cannot be taken for the new game's.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (awaited_stale_moves_ > 0 && std::chrono::steady_clock::now() < deadline) {
    take_events();
    if (awaited_stale_moves_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  awaited_stale_moves_ = 0;
}

void HostApp::new_game(bool human_white, bool analyse, const std::string& fen) {
  std::string start = fen.empty() ? std::string(START_FEN) : fen;
  Game next;
  if (!next.start(start)) {
    message_ = "Not a playable position: " + fen;
    return;
  }
  stop_engine();
  game_ = next;
  human_white_ = human_white;
  analysing_ = analyse;
  flipped_ = !human_white && !analyse;
  analysis_.clear();
  statistics_.clear();
  clocks_.reset();
  std::u16string wide = utf8_to_utf16(start);
  bool human_first = analyse || game_.position().white_to_move == human_white;
  if (analyse && !show_analysis_) {
    show_analysis_ = true;
    engine_->set_show_analysis(1);
  }
  engine_thinking_ = !human_first;
  engine_->new_game(human_first ? 1 : 0, analyse ? 1 : 0,
                    fen.empty() && !analyse ? nullptr : wide.c_str());
  // The engine may already think (and read the clocks): start them at once.
  if (!analyse) clocks_.start(game_.position().white_to_move);
  if (analyse)
    message_ = "Analysis: enter moves for either side; \"new\" ends it";
  else
    message_ = human_first ? "New game: your move" : "New game: the engine moves first";
}

void HostApp::human_move(const std::string& text) {
  if (!game_.result().empty()) {
    message_ = "The game is over (" + game_.result() + "): \"new\" starts another";
    return;
  }
  if (!analysing_ && engine_thinking_) {
    message_ = "The engine is thinking: wait for its move, or \"go\" to make it move now";
    return;
  }
  if (!analysing_ && !human_to_move()) {
    message_ = "It is the engine's turn: \"go\" makes it move";
    return;
  }
  bool white = game_.position().white_to_move;
  if (!game_.play(text)) {
    message_ = "Illegal move: " + text;
    return;
  }
  message_.clear();
  if (!analysing_) clocks_.moved(white);
  std::string result, reason;
  state_result(game_.state(), game_.position().white_to_move, result, reason);
  std::u16string wide = utf8_to_utf16(game_.moves().back().coordinate);
  analysis_.clear();  // the lines shown are those of the search this move starts
  engine_->move_played(wide.c_str());
  if (!analysing_) engine_thinking_ = result.empty();
  if (!result.empty() && !analysing_) game_over(result, reason);
}

void HostApp::game_over(const std::string& result, const std::string& reason) {
  if (!game_.result().empty()) return;
  game_.set_result(result, reason);
  clocks_.stop();
  engine_thinking_ = false;
  message_ = "Game over: " + result + " (" + reason + ")";
}

void HostApp::save_pgn(const std::string& name) {
  std::string you = "You", engine = engine_name_;
  std::string white = human_white_ ? you : engine, black = human_white_ ? engine : you;
  if (analysing_) white = black = "Analysis";
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out << game_.pgn(white, black, today());
  out.close();
  std::size_t plies = game_.moves().size();
  std::string count = plies == 1 ? "1 ply" : std::to_string(plies) + " plies";
  message_ = out ? "Saved the game (" + count + ") to " + name : "Could not write " + name;
}

void HostApp::menu_command(int id) {
  if (id == COMMAND_MOVE_NOW && (!game_.result().empty() || analysing_)) {
    message_ = analysing_ ? "Not while analysing" : "The game is over";
    return;
  }
  engine_->menu_command(&presenter_, id);
  erase();
  take_events();
}

// --- input ---

void HostApp::handle_key(int key) {
  if (key == KEY_RESIZE) {
    erase();
    return;
  }
  if (key == KEY_F(2)) return engine_menu();
  if (key == KEY_F(3)) return game_menu();
  if (key == KEY_ESCAPE) {
    input_.clear();
    prompt_ = Prompt::COMMAND;
    return;
  }
  if (is_enter(key)) {
    std::string line = input_;
    input_.clear();
    submit(line);
    return;
  }
  if (is_backspace(key)) {
    if (!input_.empty()) input_.pop_back();
    return;
  }
  if (key >= 32 && key < 127 && input_.size() < 200) input_ += static_cast<char>(key);
}

void HostApp::submit(const std::string& raw) {
  std::string line = raw;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  while (!line.empty() && line.front() == ' ') line.erase(0, 1);
  Prompt prompt = prompt_;
  prompt_ = Prompt::COMMAND;
  switch (prompt) {
    case Prompt::FEN: {
      HostPosition pos;
      if (!position_from_fen(pos, line)) {
        message_ = "Not a playable position: " + line;
        return;
      }
      pending_fen_ = line;
      prompt_ = Prompt::WHO_FIRST;
      return;
    }
    case Prompt::WHO_FIRST: {
      HostPosition pos;
      position_from_fen(pos, pending_fen_);
      bool engine_first = !line.empty() && (line[0] == 'e' || line[0] == 'E');
      new_game(pos.white_to_move != engine_first, false, pending_fen_);
      return;
    }
    case Prompt::SAVE_NAME:
      save_pgn(line.empty() ? "zemrak-game.pgn" : line);
      return;
    case Prompt::COMMAND:
      break;
  }
  if (line.empty()) return;
  std::string word = lower(line.substr(0, line.find(' ')));
  std::string rest = line.find(' ') == std::string::npos ? "" : line.substr(line.find(' ') + 1);
  while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
  if (looks_like_move(word)) return human_move(word);
  command(word, rest);
}

void HostApp::command(const std::string& word, const std::string& rest) {
  if (word == "quit" || word == "exit" || word == "q")
    quit_ = true;
  else if (word == "menu" || word == "m")
    engine_menu();
  else if (word == "game" || word == "g")
    game_menu();
  else if (word == "go" || word == "move")
    menu_command(COMMAND_MOVE_NOW);
  else if (word == "options")
    menu_command(COMMAND_OPTIONS);
  else if (word == "level")
    menu_command(COMMAND_LEVEL);
  else if (word == "about")
    menu_command(COMMAND_ABOUT);
  else if (word == "show" || word == "analysis")
    menu_command(COMMAND_SHOW_ANALYSIS);
  else if (word == "new" || word == "white")
    new_game(true, false, "");
  else if (word == "black")
    new_game(false, false, "");
  else if (word == "analyse" || word == "analyze")
    new_game(true, true,
             game_.moves().empty() && game_.from_start_position()
                 ? std::string()
                 : position_to_fen(game_.position()));
  else if (word == "fen" && !rest.empty()) {
    HostPosition pos;
    if (position_from_fen(pos, rest))
      new_game(pos.white_to_move, false, rest);
    else
      message_ = "Not a playable position: " + rest;
  } else if (word == "fen")
    prompt_ = Prompt::FEN;
  else if (word == "save") {
    if (rest.empty()) {
      prompt_ = Prompt::SAVE_NAME;
      input_ = "zemrak-game.pgn";
    } else {
      save_pgn(rest);
    }
  } else if (word == "flip")
    flipped_ = !flipped_;
  else if (word == "help" || word == "?")
    message_ = HELP;
  else
    message_ = "Not a move or a command: " + word + " (type help)";
}

namespace {
volatile std::sig_atomic_t interrupted = 0;
void on_interrupt(int) { interrupted = 1; }
}  // namespace

void HostApp::run() {
  // Ctrl-C leaves like "quit": the engine is closed and the terminal restored.
  std::signal(SIGINT, on_interrupt);
  std::signal(SIGTERM, on_interrupt);
  std::signal(SIGHUP, on_interrupt);
  while (!quit_ && !interrupted) {
    take_events();
    check_flags();
    draw();
    int key = wait_key(queue_.wake_fd(), 200);
    while (key >= 0 && !quit_) {
      handle_key(key);
      key = getch();
      if (key == ERR) key = -1;
    }
  }
  engine_->close();  // stops a search, sends "quit", waits for the engine thread
  engine_ = nullptr;
}
