// A move as a person types it: standard notation (Nf3, exd5, O-O, 0-0,
// e8=Q) or coordinates (e2e4, e7e8q), read against the position; a move that
// cannot be played is refused with the reason.
#pragma once

#include <string>

#include "rules.h"

struct MoveInput {
  enum Kind { NOT_A_MOVE, LEGAL, REFUSED };
  Kind kind = NOT_A_MOVE;
  HostMove move;           // LEGAL
  bool ambiguous = false;  // REFUSED because several moves fit
  std::string reason;      // REFUSED: "two knights can go to d2: Nbd2 or Nfd2"
};

// Piece letters count in either case, except "b", which is always the
// b-file: "bxc3" is a pawn's capture, "Bxc3" a bishop's.
MoveInput read_move_input(const HostPosition& pos, const std::string& text);
