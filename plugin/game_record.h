// The adapter's own record of the game behind the position command: a plain
// 8 x 8 board that plays the move words as they are appended. It lets the
// command restart from the position after the last capture or pawn move once
// the full move list grows too long for the engine to read in one line; the
// moves since then are kept, so the engine still sees every position that
// can repeat, and the half-move clock travels in the FEN.
//
// It does not judge legality (the engine does); it only needs each move to
// start on a man of the side to move. Anything else stops the tracking.
#pragma once

#include <string>

class GameRecord {
 public:
  GameRecord() { reset_startpos(); }

  void reset_startpos();
  // False (and tracking stops) when the text is not a readable FEN.
  bool reset_fen(const char* fen);
  // Plays a coordinate move word ("e2e4", "e7e8q"). False (and tracking
  // stops) when it cannot be played.
  bool play(const char* move);

  bool tracking() const { return tracking_; }
  // The FEN at the last capture or pawn move (or the start of the record),
  // and the move words played since, each preceded by a space.
  const std::string& base_fen() const { return base_fen_; }
  const std::string& moves_since_base() const { return moves_since_base_; }
  // Makes the current position the base (drops the moves since the base).
  void rebase_here();
  std::string fen() const;

 private:
  char board_[64];  // FEN letters, 0 for empty; a1 = 0 .. h8 = 63
  bool white_to_move_;
  int castle_;      // bits: K, Q, k, q
  int en_passant_;  // target square or -1
  int halfmove_clock_;
  int fullmove_number_;
  bool tracking_ = true;
  std::string base_fen_;
  std::string moves_since_base_;
};
