// The input line, the commands typed on it, and the main loop.
//
//   command                what it does
//   e4 Nf3 O-O e2e4 ...    a move (standard notation or coordinates)
//   undo                   takes back the last full move (or the search)
//   go                     "Move !": the engine moves now
//   new, white, black      a new game, you with White or Black
//   fen [FEN]              a new game from a position
//   analyse                analysis of the position; again to go back
//   hint                   the engine's move for you, not played
//   review [MS]            the game so far annotated, saved and charted
//   resign                 ends the game as a loss (asks first)
//   save [FILE]            adds the game played to a PGN file
//   load FILE [N]          resumes a saved game (the last, or game N)
//   autosave [on|off]      finished games saved by themselves
//   options, level         the engine's settings and playing strength
//   about, show            the engine's About box, its analysis shown
//   menu, game             the Engine (F2) and Game (F3) menus
//   flip, help, quit       turn the board, list the commands, leave
#include <cctype>
#include <cstdlib>

#include "host_app.h"
#include "move_input.h"
#include "terminal.h"

namespace {

constexpr int COMMAND_ABOUT = 50014;
constexpr int COMMAND_OPTIONS = 50015;
constexpr int COMMAND_MOVE_NOW = 50016;
constexpr int COMMAND_SHOW_ANALYSIS = 50017;
constexpr int COMMAND_LEVEL = 50018;

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string trimmed(const std::string& text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "games.pgn 3" to the file and the game number (0: the last game).
void file_and_number(const std::string& text, std::string& path, int& number) {
  path = text;
  number = 0;
  std::size_t space = text.rfind(' ');
  if (space == std::string::npos) return;
  std::string last = text.substr(space + 1);
  if (last.empty() || last.size() > 6 || last.find_first_not_of("0123456789") != std::string::npos)
    return;
  path = trimmed(text.substr(0, space));
  number = std::atoi(last.c_str());
}

// What to add to "Not a move or a command": a move written with a capital
// file letter ("E4", "E8=Q") is shown as it reads with a small one.
std::string unknown_word_hint(const HostPosition& pos, const std::string& typed) {
  if (typed.size() >= 2 && typed[0] >= 'A' && typed[0] <= 'H' && std::isdigit(typed[1])) {
    std::string small = typed;
    small[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(small[0])));
    if (read_move_input(pos, small).kind != MoveInput::NOT_A_MOVE)
      return " (files are small letters: " + small + ")";
  }
  return " (type help)";
}

}  // namespace

void HostApp::handle_key(int key) {
  if (key == KEY_RESIZE) {
    erase();
    return;
  }
  if (prompt_ == Prompt::RESIGN) {
    if (key != 'y' && key != 'Y' && key != 'n' && key != 'N' && key != KEY_ESCAPE) return;
    prompt_ = Prompt::COMMAND;
    if (key == 'y' || key == 'Y')
      resign_now();
    else
      message_ = "Nothing done: the game goes on";
    return;
  }
  if (prompt_ == Prompt::SAVE_FIRST) {
    if (key != 'y' && key != 'Y' && key != 'n' && key != 'N' && key != KEY_ESCAPE) return;
    prompt_ = Prompt::COMMAND;
    std::function<void()> then = std::move(after_save_question_);
    after_save_question_ = nullptr;
    if (key == KEY_ESCAPE) {
      message_ = "Nothing done: the game goes on";
    } else if (key == 'n' || key == 'N') {
      then();
    } else if (save_game(pgn_path_)) {
      std::string saved = message_;
      then();
      message_ = saved + ". " + message_;
    }
    return;
  }
  if (key == KEY_F(2)) return engine_menu();
  if (key == KEY_F(3)) return game_menu();
  if (key == KEY_ESCAPE && worker_.running() != ReviewWorker::Job::NONE && input_.empty()) {
    worker_.stop();
    return;
  }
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
  std::string line = trimmed(raw);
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
      std::string fen = pending_fen_;
      with_game_saved([this, fen, human_white = pos.white_to_move != engine_first] {
        new_game(human_white, fen);
      });
      return;
    }
    case Prompt::SAVE_NAME:
      save_game(line.empty() ? pgn_path_ : line);
      return;
    case Prompt::LOAD_NAME: {
      if (line.empty()) return;
      std::string path;
      int number = 0;
      file_and_number(line, path, number);
      load_game(path, number);
      return;
    }
    case Prompt::SAVE_FIRST:
    case Prompt::RESIGN:
    case Prompt::COMMAND:
      break;
  }
  if (line.empty()) return;
  std::size_t space = line.find(' ');
  std::string first = line.substr(0, space);
  std::string rest = space == std::string::npos ? "" : trimmed(line.substr(space + 1));
  // Whether a word is a move at all does not depend on the position.
  if (read_move_input(board_game().position(), first).kind != MoveInput::NOT_A_MOVE)
    return human_move(first);
  command(first, rest);
}

void HostApp::command(const std::string& typed, const std::string& rest) {
  const std::string word = lower(typed);
  if (word == "quit" || word == "exit" || word == "q") {
    request_quit();
  } else if (word == "menu" || word == "m") {
    engine_menu();
  } else if (word == "game" || word == "g") {
    game_menu();
  } else if (word == "go" || word == "move") {
    menu_command(COMMAND_MOVE_NOW);
  } else if (word == "options") {
    menu_command(COMMAND_OPTIONS);
  } else if (word == "level") {
    menu_command(COMMAND_LEVEL);
  } else if (word == "about") {
    menu_command(COMMAND_ABOUT);
  } else if (word == "show" || word == "analysis") {
    menu_command(COMMAND_SHOW_ANALYSIS);
  } else if (word == "new" || word == "white" || word == "black") {
    bool white = word != "black";
    with_game_saved([this, white] { new_game(white, ""); });
  } else if (word == "analyse" || word == "analyze") {
    toggle_analysis();
  } else if (word == "hint") {
    hint();
  } else if (word == "review") {
    review(rest);
  } else if (word == "fen" && !rest.empty()) {
    HostPosition pos;
    if (!position_from_fen(pos, rest)) {
      message_ = "Not a playable position: " + rest;
      return;
    }
    with_game_saved([this, rest, white = pos.white_to_move] { new_game(white, rest); });
  } else if (word == "fen") {
    prompt_ = Prompt::FEN;
  } else if (word == "undo" || word == "takeback") {
    undo();
  } else if (word == "resign") {
    resign();
  } else if (word == "save") {
    if (!rest.empty()) return void(save_game(rest));
    prompt_ = Prompt::SAVE_NAME;
    input_ = pgn_path_;
  } else if (word == "load") {
    if (rest.empty()) {
      prompt_ = Prompt::LOAD_NAME;
      input_ = pgn_path_;
      return;
    }
    std::string path;
    int number = 0;
    file_and_number(rest, path, number);
    load_game(path, number);
  } else if (word == "autosave") {
    std::string value = lower(rest);
    if (value == "on" || value == "off") {
      settings_.autosave = value == "on";
      host_settings_save(settings_);
    } else if (!value.empty()) {
      message_ = "autosave on, or autosave off";
      return;
    }
    message_ = settings_.autosave ? "Autosave is on: finished games are added to " + pgn_path_
                                  : "Autosave is off";
  } else if (word == "flip") {
    flipped_ = !flipped_;
  } else if (word == "help" || word == "?") {
    help_screen();
  } else {
    message_ =
        "Not a move or a command: " + typed + unknown_word_hint(board_game().position(), typed);
  }
}

void HostApp::request_quit() {
  with_game_saved([this] { quit_ = true; });
}

void HostApp::run() {
  // Ctrl-C leaves like "quit" (asking about an unsaved game; a second one
  // at that question leaves without saving). A hang-up or a TERM cannot be
  // asked: the host leaves at once. Either way the engine is closed and the
  // terminal restored.
  terminal_catch_signals();
  while (!quit_ && !terminal_lost()) {
    if (terminal_take_interrupt()) {
      if (prompt_ == Prompt::SAVE_FIRST) break;
      request_quit();
      if (quit_) break;
    }
    take_events();
    check_flags();
    poll_worker();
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
