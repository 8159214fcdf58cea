// The game against the engine: engine events, new games, analysis, moves,
// takeback, the end of a game, saving and resuming.
#include "host_app.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "move_input.h"
#include "terminal.h"
#include "text.h"

namespace {

constexpr int COMMAND_MOVE_NOW = 50016;
constexpr std::size_t ANALYSIS_KEPT = 40;

const char* const HINT = "Type a move (e4, Nf3, O-O, e2e4) or a command; help or ? lists them all";

std::string today() {
  std::time_t now = std::time(nullptr);
  char buffer[16];
  std::strftime(buffer, sizeof buffer, "%Y.%m.%d", std::localtime(&now));
  return buffer;
}

std::string plies_text(std::size_t plies) {
  return plies == 1 ? "1 ply" : std::to_string(plies) + " plies";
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

HostApp::HostApp(BoardStyle style)
    : presenter_(queue_.wake_fd(),
                 [this] {
                   // Inside show_options or menu_command: take the engine's events and
                   // draw, but call nothing on the engine until the form is closed.
                   take_events();
                   draw();
                 }),
      style_(style) {}

bool HostApp::start(LoadEngineFunction load, std::string& error) {
  settings_ = host_settings_load();
  clocks_.set_time_control(settings_.time_control);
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
  new_game(true, "");
  message_ = HINT;
  return true;
}

// --- engine events ---

void HostApp::take_events() {
  for (const EngineEvent& event : queue_.take()) on_event(event);
}

void HostApp::on_event(const EngineEvent& e) {
  switch (e.kind) {
    case EngineEvent::BEST_MOVE:
      if (awaited_stale_moves_ > 0) {
        --awaited_stale_moves_;
        return;
      }
      engine_thinking_ = false;
      if (!analysing_ && game_.result().empty()) engine_moved(e.text);
      return;
    case EngineEvent::MESSAGE:
      message_ = e.text;
      return;
    case EngineEvent::GAME_OVER:
      if (!analysing_) game_over(e.text, e.text2);
      return;
    case EngineEvent::THINKING:
      // While a search is being cancelled, this is one that started anew.
      if (cancelling_)
        search_restarted_ = true;
      else
        engine_thinking_ = true;
      return;
    case EngineEvent::SHOW_ANALYSIS:
      show_analysis_ = e.values[0] != 0;
      return;
    case EngineEvent::TIME_CONTROL: {
      TimeControl control = time_control_from_report(e.values);
      clocks_.set_time_control(control);
      settings_.time_control = control;
      host_settings_save(settings_);
      message_ = "Time control: " + time_control_text(control);
      if (game_.moves().empty() && !analysing_ && game_.result().empty()) {
        // Nothing played yet: the clocks start again with the new time.
        clocks_.reset();
        clock_at_ = {clocks_.state()};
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
          engine_thinking_ || analysing_ ? line_to_san(board_game().position(), e.text2) : e.text2;
      AnalysisLine line{e.values[0], e.values[1], e.values[2], e.values[3], e.text, moves};
      line.white_searched = board_game().position().white_to_move;
      while (!line.score.empty() && line.score.back() == ' ') line.score.pop_back();
      analysis_.insert(analysis_.begin(), line);
      if (analysis_.size() > ANALYSIS_KEPT) analysis_.pop_back();
      return;
    }
  }
}

void HostApp::engine_moved(const std::string& move) {
  bool white = game_.position().white_to_move;
  if (!game_.play(move)) {
    message_ = "The engine sent a move this host finds illegal: " + move;
    return;
  }
  clocks_.moved(white);
  clock_at_.push_back(clocks_.state());
  // After the engine's move the person plays the side to move ("Move !" on
  // the person's turn hands the other side over).
  if (human_white_ != game_.position().white_to_move) {
    human_white_ = game_.position().white_to_move;
    flipped_ = !human_white_;
  }
  message_ = "Engine played " + game_.moves().back().san;
  after_ply();
}

void HostApp::check_flags() {
  if (analysing_ || !game_.result().empty() || !clocks_.running()) return;
  bool white = game_.position().white_to_move;
  if (!clocks_.flagged(white)) return;
  engine_->end_game();
  if (engine_thinking_) {
    ++awaited_stale_moves_;
    engine_thinking_ = false;
  }
  game_over(white ? "0-1" : "1-0", white ? "White lost on time" : "Black lost on time");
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

// Stops the engine's search but not its game: after end_game the engine
// would refuse to search again until the next new game. think() on a
// thinking engine is "Move !", a stop; when the answer was already on its
// way, think() starts a new search instead, and that one is stopped too.
void HostApp::cancel_search() {
  if (!engine_thinking_) return;
  engine_thinking_ = false;
  cancelling_ = true;
  search_restarted_ = false;
  ++awaited_stale_moves_;
  engine_->think();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while ((awaited_stale_moves_ > 0 || search_restarted_) &&
         std::chrono::steady_clock::now() < deadline) {
    take_events();
    if (search_restarted_) {
      search_restarted_ = false;
      ++awaited_stale_moves_;
      engine_->think();
    } else if (awaited_stale_moves_ > 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  cancelling_ = false;
  awaited_stale_moves_ = 0;
}

void HostApp::engine_new_game(bool human_first, bool analyse, const std::string& fen) {
  engine_thinking_ = !human_first && !analyse;
  std::u16string wide = utf8_to_utf16(fen);
  engine_->new_game(human_first ? 1 : 0, analyse ? 1 : 0, fen.empty() ? nullptr : wide.c_str());
}

void HostApp::new_game(bool human_white, const std::string& fen) {
  Game next;
  if (!next.start(fen.empty() ? std::string(START_FEN) : fen)) {
    message_ = "Not a playable position: " + fen;
    return;
  }
  stop_engine();
  game_ = next;
  analysing_ = false;
  human_white_ = human_white;
  flipped_ = !human_white;
  analysis_.clear();
  statistics_.clear();
  clocks_.reset();
  clock_at_ = {clocks_.state()};
  saved_place_ = {};
  saved_state_.clear();
  bool human_first = human_to_move();
  engine_new_game(human_first, false, fen);
  // The engine may already think (and read the clocks): start them at once.
  clocks_.start(game_.position().white_to_move);
  message_ = human_first ? "New game: your move" : "New game: the engine moves first";
}

// The engine takes up game_ where it stands (after an analysis, a load).
void HostApp::resume_game() {
  analysing_ = false;
  analysis_.clear();
  statistics_.clear();
  bool over = !game_.result().empty();
  engine_new_game(over || human_to_move(), false, position_to_fen(game_.position()));
  if (!over) clocks_.start(game_.position().white_to_move);
}

void HostApp::toggle_analysis() {
  stop_engine();
  if (analysing_) {
    resume_game();
    message_ = !game_.result().empty() ? "Back to the game: it is over (" + game_.result() + ")"
               : human_to_move()       ? "Back to the game: your move"
                                       : "Back to the game: the engine moves";
    return;
  }
  clocks_.stop();  // the game waits while it is analysed
  std::string fen = position_to_fen(game_.position());
  analysis_game_.start(fen);
  analysing_ = true;
  analysis_.clear();
  statistics_.clear();
  if (!show_analysis_) {
    show_analysis_ = true;
    engine_->set_show_analysis(1);
  }
  engine_new_game(true, true, fen);
  message_ = "Analysis: enter moves for either side; \"analyse\" again returns to the game";
}

void HostApp::human_move(const std::string& text) {
  if (!analysing_) {
    if (!game_.result().empty()) {
      message_ = "The game is over (" + game_.result() + "): \"undo\" or \"new\"";
      return;
    }
    if (engine_thinking_) {
      message_ = "The engine is thinking: wait for its move, \"go\" to make it move now";
      return;
    }
    if (!human_to_move()) {
      message_ = "It is the engine's turn: \"go\" makes it move";
      return;
    }
  }
  Game& board = analysing_ ? analysis_game_ : game_;
  MoveInput input = read_move_input(board.position(), text);
  if (input.kind != MoveInput::LEGAL) {
    message_ = (input.ambiguous ? "Ambiguous move " : "Illegal move ") + text + ": " + input.reason;
    return;
  }
  bool white = board.position().white_to_move;
  board.play(input.move);
  message_.clear();
  analysis_.clear();  // the lines shown are those of the search this move starts
  std::u16string wide = utf8_to_utf16(board.moves().back().coordinate);
  if (analysing_) {
    engine_->move_played(wide.c_str());
    return;
  }
  clocks_.moved(white);
  clock_at_.push_back(clocks_.state());
  // A move that ends the game is not handed over: the engine would search
  // on after a draw it does not see (bare minor pieces, a repetition from
  // before a takeback), and its answer could come into the next game.
  if (game_.state() == GameState::ONGOING) {
    engine_thinking_ = true;
    engine_->move_played(wide.c_str());
  }
  after_ply();
}

// A ply of game_ was played: has it ended the game by the rules?
void HostApp::after_ply() {
  std::string result, reason;
  state_result(game_.state(), game_.position().white_to_move, result, reason);
  if (!result.empty()) game_over(result, reason);
}

void HostApp::undo() {
  if (analysing_) {
    std::size_t n = analysis_game_.moves().size();
    if (n == 0) {
      message_ = "Nothing to take back";
      return;
    }
    std::string san = analysis_game_.moves().back().san;
    analysis_game_.undo_to(n - 1);
    analysis_.clear();
    // While analysing, set_position restarts the analysis there.
    engine_->set_position(utf8_to_utf16(position_to_fen(analysis_game_.position())).c_str());
    message_ = "Took back " + san;
    return;
  }
  // "Move !" on the person's turn: the engine thinks for the person's side;
  // stopping it is all there is to take back.
  if (engine_thinking_ && human_to_move()) {
    cancel_search();
    message_ = "The engine's search is stopped: your move";
    return;
  }
  // Back to the latest earlier position with the person to move: the last
  // full move, or the person's move whose answer the engine is thinking on.
  std::size_t n = game_.moves().size(), target = n;
  for (std::size_t k = n; k-- > 0;) {
    if (game_.position_at(k).white_to_move == human_white_) {
      target = k;
      break;
    }
  }
  if (target == n) {
    message_ = "Nothing to take back";
    return;
  }
  bool finished = !game_.result().empty();
  cancel_search();
  std::string taken;
  for (std::size_t i = target; i < n; ++i)
    taken += (taken.empty() ? "" : " ") + game_.moves()[i].san;
  game_.undo_to(target);
  bool white = game_.position().white_to_move;
  if (target < clock_at_.size()) clocks_.restore(clock_at_[target], white);
  clock_at_.resize(target + 1, clocks_.state());
  std::string fen = position_to_fen(game_.position());
  // A finished game is over for the engine too: only a new game brings it
  // back; otherwise the position is enough.
  if (finished)
    engine_new_game(true, false, fen);
  else
    engine_->set_position(utf8_to_utf16(fen).c_str());
  clocks_.start(white);
  analysis_.clear();
  statistics_.clear();
  message_ = "Took back " + taken + ": your move";
}

void HostApp::resign() {
  if (analysing_) {
    message_ = "Not while analysing: \"analyse\" returns to the game";
    return;
  }
  if (!game_.result().empty()) {
    message_ = "The game is over (" + game_.result() + ")";
    return;
  }
  // A slip of the keyboard must not end a game: asked once, as quit is.
  prompt_ = Prompt::RESIGN;
  input_.clear();
}

void HostApp::resign_now() {
  stop_engine();
  game_over(human_white_ ? "0-1" : "1-0", human_white_ ? "White resigns" : "Black resigns");
}

void HostApp::game_over(const std::string& result, const std::string& reason) {
  if (!game_.result().empty()) return;
  game_.set_result(result, reason);
  clocks_.stop();
  engine_thinking_ = false;
  std::string over = "Game over: " + result + (reason.empty() ? "" : " (" + reason + ")");
  message_ = over;
  if (settings_.autosave && save_game(pgn_path_)) message_ = over + "; saved to " + pgn_path_;
  if (!game_.moves().empty()) message_ += ". Type review for its analysis";
}

bool HostApp::unsaved() const {
  return !game_.moves().empty() && game_.pgn("", "", "") != saved_state_;
}

bool HostApp::save_game(const std::string& path) {
  // The game played; the analysis only when no game was played.
  bool analysis = analysing_ && game_.moves().empty();
  const Game& game = analysis ? analysis_game_ : game_;
  std::string white = human_white_ ? "You" : engine_name_;
  std::string black = human_white_ ? engine_name_ : "You";
  if (analysis) white = black = "Analysis";
  Game::Tags tags;
  if (!analysis && !clocks_.time_control().fixed_seconds) {
    ClockState now = clocks_.state();
    tags = {{"WhiteClock", clock_tag_text(now.remaining_ms[0])},
            {"BlackClock", clock_tag_text(now.remaining_ms[1])}};
  }
  PgnPlace place = analysis ? PgnPlace{} : saved_place_;
  std::string error;
  if (!pgn_file_write(path, game.pgn(white, black, today(), tags), place, error)) {
    message_ = "Could not write " + path + ": " + error;
    return false;
  }
  if (!analysis) {
    saved_place_ = place;
    saved_state_ = game_.pgn("", "", "");
  }
  pgn_path_ = path;
  message_ = std::string(analysis ? "Saved the analysis (" : "Saved the game (") +
             plies_text(game.moves().size()) + ") to " + path;
  return true;
}

void HostApp::load_game(const std::string& path, int number) {
  SavedGame saved;
  std::string error;
  // Read once before the question, so that a file that cannot be loaded is
  // said at once, and again after it: the save may have written that file.
  if (!pgn_file_read(path, number, saved, error)) {
    message_ = "Could not load " + path + ": " + error;
    return;
  }
  with_game_saved([this, path, number] {
    SavedGame saved;
    std::string error;
    if (!pgn_file_read(path, number, saved, error)) {
      message_ = "Could not load " + path + ": " + error;
      return;
    }
    stop_engine();
    game_ = saved.game;
    // The person takes the side the file gives "You", else the side to move.
    human_white_ = saved.white == "You"   ? true
                   : saved.black == "You" ? false
                                          : game_.position().white_to_move;
    flipped_ = !human_white_;
    clocks_.reset();
    ClockState clocks = clocks_.state();
    if (saved.has_clocks) clocks = saved.clocks;
    for (int side = 0; side < 2; ++side) clocks.moves_made[side] = saved.clocks.moves_made[side];
    clocks_.restore(clocks, game_.position().white_to_move);
    // Takeback before the load finds the clocks of the file.
    clock_at_.assign(game_.moves().size() + 1, clocks);
    pgn_path_ = path;
    saved_place_ = {};
    saved_state_ = game_.pgn("", "", "");
    resume_game();
    std::string which = "Loaded game " + std::to_string(saved.number) + " of " +
                        std::to_string(saved.count) + " (" + plies_text(game_.moves().size()) +
                        ") from " + path;
    message_ = which + (!game_.result().empty() ? ": it is over (" + game_.result() + ")"
                        : human_to_move()       ? ": your move"
                                                : ": the engine moves");
  });
}

// Runs `then` at once, or after asking whether to save the game first.
void HostApp::with_game_saved(std::function<void()> then) {
  if (!unsaved()) return then();
  after_save_question_ = std::move(then);
  prompt_ = Prompt::SAVE_FIRST;
  input_.clear();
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
