// The game being played: its start, its moves in both notations, its result,
// and its PGN text.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "rules.h"

struct GameMove {
  HostMove move;
  std::string coordinate;  // e2e4
  std::string san;         // e4
};

class Game {
 public:
  // False when the FEN is not playable (the game is left as it was).
  bool start(const std::string& fen = START_FEN);
  // Plays a legal move; false when the text is not legal here.
  bool play(const std::string& coordinate);
  // A move from legal_moves(position()).
  void play(const HostMove& move);
  // Back to the position after the first `plies` moves; the result goes.
  void undo_to(std::size_t plies);
  // The position after the first `plies` moves.
  HostPosition position_at(std::size_t plies) const;
  const HostPosition& position() const { return position_; }
  const std::vector<GameMove>& moves() const { return moves_; }
  const std::string& start_fen() const { return start_fen_; }
  bool from_start_position() const { return start_fen_ == START_FEN; }
  // The state of the current position by the rules (mate, draws).
  GameState state() const;

  // The result once the game is over ("1-0", "0-1", "1/2-1/2"), else empty.
  const std::string& result() const { return result_; }
  const std::string& result_reason() const { return reason_; }
  void set_result(const std::string& result, const std::string& reason);

  using Tags = std::vector<std::pair<std::string, std::string>>;
  // The game as PGN, with the player names of the two sides; more tags
  // follow the seven that every game has.
  std::string pgn(const std::string& white, const std::string& black, const std::string& date,
                  const Tags& more = {}) const;

 private:
  HostPosition position_{};
  HostPosition start_position_{};
  std::string start_fen_;
  std::vector<GameMove> moves_;
  std::vector<std::string> history_;  // repetition keys of the earlier positions
  std::string result_, reason_;
};

// A line of coordinate moves from pos in numbered standard notation
// ("3... Nf6 4. Nc3"); from the first word that is not a legal move on, the
// words are kept as they came.
std::string line_to_san(const HostPosition& pos, const std::string& line);

// The result and its wording for a finished state, with the side that is to
// move in it: ("1-0", "Black is mate") and so on; empty for ONGOING.
void state_result(GameState state, bool white_to_move, std::string& result, std::string& reason);
