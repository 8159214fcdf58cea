/*
 * Records a game as a start position and the moves played from it, and writes it out as PGN. play
 * adds one entry each to moves_ and history_ and then advances position_; undo_to relies on the
 * two lists being equally long, cuts both and replays the rest from the start. The result is
 * separate from the board: set_result stores it, start and undo_to clear it, and state_result
 * words the endings that the rules find.
 */
#include "game.h"

#include <sstream>

bool Game::start(const std::string& fen) {
  HostPosition pos;
  if (!position_from_fen(pos, fen)) return false;
  position_ = start_position_ = pos;
  // The standard start keeps its exact text because from_start_position compares strings; any
  // other FEN is stored as position_to_fen writes it.
  start_fen_ = fen == START_FEN ? std::string(START_FEN) : position_to_fen(pos);
  moves_.clear();
  history_.clear();
  result_.clear();
  reason_.clear();
  return true;
}

bool Game::play(const std::string& coordinate) {
  HostMove move;
  if (!parse_move(position_, coordinate, move)) return false;
  play(move);
  return true;
}

void Game::play(const HostMove& move) {
  // The notation and the repetition key both need the position before the move, so play_move comes
  // last.
  moves_.push_back({move, move_text(move), move_san(position_, move)});
  history_.push_back(repetition_key(position_));
  play_move(position_, move);
}

void Game::undo_to(std::size_t plies) {
  // Asking for more plies than were played changes nothing, and the result stays too.
  if (plies > moves_.size()) return;
  position_ = position_at(plies);
  moves_.resize(plies);
  history_.resize(plies);
  result_.clear();
  reason_.clear();
}

HostPosition Game::position_at(std::size_t plies) const {
  HostPosition pos = start_position_;
  for (std::size_t i = 0; i < plies && i < moves_.size(); ++i) play_move(pos, moves_[i].move);
  return pos;
}

GameState Game::state() const { return game_state(position_, history_); }

void Game::set_result(const std::string& result, const std::string& reason) {
  result_ = result;
  reason_ = reason;
}

void state_result(GameState state, bool white_to_move, std::string& result, std::string& reason) {
  result.clear();
  reason.clear();
  switch (state) {
    case GameState::ONGOING:
      return;
    case GameState::CHECKMATE:
      // In a mate the side to move is the one that lost.
      result = white_to_move ? "0-1" : "1-0";
      reason = white_to_move ? "White is mate" : "Black is mate";
      return;
    case GameState::STALEMATE:
      reason = "Stalemate";
      break;
    case GameState::FIFTY_MOVES:
      reason = "Draw by the fifty-move rule";
      break;
    case GameState::REPETITION:
      reason = "Draw by repetition";
      break;
    case GameState::MATERIAL:
      reason = "Draw: not enough material to mate";
      break;
  }
  result = "1/2-1/2";
}

namespace {

std::string tag(const char* name, const std::string& value) {
  std::string escaped;
  for (char c : value) {
    // Quotes and backslashes get a backslash in front, so a name holding a quote does not end the
    // tag value early.
    if (c == '"' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return std::string("[") + name + " \"" + escaped + "\"]\n";
}

}  // namespace

std::string Game::pgn(const std::string& white_name, const std::string& black_name,
                      const std::string& date, const Tags& more) const {
  std::string result = result_.empty() ? "*" : result_;
  std::string text = tag("Event", "Zemrak host game") + tag("Site", "?") + tag("Date", date) +
                     tag("Round", "-") + tag("White", white_name) + tag("Black", black_name) +
                     tag("Result", result);
  for (const auto& [name, value] : more) text += tag(name.c_str(), value);
  // Without these tags a reader would replay the moves from the standard start.
  if (!from_start_position()) text += tag("SetUp", "1") + tag("FEN", start_fen_);
  if (!result_.empty())
    text += tag("Termination",
                reason_.find("on time") != std::string::npos ? "time forfeit" : "normal");
  text += "\n";
  // Movetext: numbered moves, lines kept under 80 characters.
  std::string line;
  auto add_word = [&](const std::string& word) {
    // The limit counts the joining space: after 75 characters a word of 3 makes 79 and fits, a
    // word of 4 starts a new line. Words are not split, so a long reason stays whole on its line.
    if (!line.empty() && line.size() + 1 + word.size() > 79) {
      text += line + "\n";
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  };
  bool white = start_position_.white_to_move;
  int number = start_position_.fullmove_number;
  for (std::size_t i = 0; i < moves_.size(); ++i) {
    // White's moves carry the number; Black's only when Black moves first, as in "3... Nf6 4.
    // Nc3".
    if (white)
      add_word(std::to_string(number) + ".");
    else if (i == 0)
      add_word(std::to_string(number) + "...");
    add_word(moves_[i].san);
    if (!white) ++number;
    white = !white;
  }
  if (!reason_.empty()) add_word("{" + reason_ + "}");
  add_word(result);
  text += line + "\n";
  return text;
}

std::string line_to_san(const HostPosition& start, const std::string& line) {
  std::istringstream words(line);
  std::string word, out;
  HostPosition pos = start;
  bool legal = true, first = true;
  while (words >> word) {
    HostMove move;
    if (legal && parse_move(pos, word, move)) {
      if (pos.white_to_move)
        out += std::to_string(pos.fullmove_number) + ". ";
      else if (first)
        out += std::to_string(pos.fullmove_number) + "... ";
      out += move_san(pos, move);
      play_move(pos, move);
    } else {
      // Stays false for the rest of the line: pos no longer follows it, so a later word that
      // happens to parse would be given a wrong number and notation.
      legal = false;
      out += word;
    }
    out += ' ';
    first = false;
  }
  if (!out.empty()) out.pop_back();
  return out;
}
