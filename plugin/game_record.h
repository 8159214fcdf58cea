// The adapter's own record of the game behind the position command, on the
// engine's board: it judges what the host hands over before any of it
// reaches the engine (a FEN must read as a legal position, a move word must
// be one legal move), and it lets the command restart from the position
// after the last capture or pawn move once the full move list grows too long
// for the engine to read in one line. The moves since then are kept, so the
// engine still sees every position that can repeat, and the half-move clock
// travels in the FEN.
#pragma once

#include <string>

#include "board/board.h"

// A FEN is at most this long (longer text is refused before it is read).
inline constexpr std::size_t GAME_FEN_LIMIT = 100;

class GameRecord {
 public:
  GameRecord();

  void reset_startpos();
  // False with the reason, the record unchanged, unless the text is one line
  // of FEN characters that reads as a legal position.
  bool reset_fen(const char* fen, std::string& why);
  // Plays a coordinate move word ("e2e4", "e7e8q") as the engine reads it.
  // False with the reason, the record unchanged, unless it is one legal move.
  bool play(const char* move, std::string& why);

  // The FEN at the last capture or pawn move (or the start of the record),
  // and the move words played since, each preceded by a space.
  const std::string& base_fen() const { return base_fen_; }
  const std::string& moves_since_base() const { return moves_since_base_; }
  // Makes the current position the base (drops the moves since the base).
  void rebase_here();
  std::string fen() const;

 private:
  Board board_;
  int fullmove_number_ = 1;  // the board keeps no move number; the FEN shows it
  std::string base_fen_;
  std::string moves_since_base_;
};
