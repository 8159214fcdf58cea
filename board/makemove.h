// Make and unmake. Every redundant board field is updated incrementally; the
// unmake restores sums and keys from the record, list orders included.
#pragma once

#include <array>
#include <cstdint>

#include "board/board.h"
#include "board/move.h"

struct UndoRecord {
  bool captured;
  Square capture_square;
  Piece captured_piece;
  int captured_index;
  int pawn_index;
  Colour side_to_move;
  int castle_rights;
  Square en_passant;
  int halfmove_clock;
  Square last_capture_to;
  int pst_opening;
  int pst_endgame;
  std::uint64_t hash;
  std::uint64_t pawn_hash;
  std::uint64_t material_hash;
};

// The masks of standard chess; each board copies them or, in Chess960 mode,
// makes its own from its rooks (castle_mask).
inline constexpr std::array<int, 256> CASTLE_MASK = [] {
  constexpr int ALL = CASTLE_WK | CASTLE_WQ | CASTLE_BK | CASTLE_BQ;
  std::array<int, 256> mask{};
  for (int& m : mask) m = ALL;
  mask[square_at(4, 0)] = ALL & ~(CASTLE_WK | CASTLE_WQ);
  mask[square_at(7, 0)] = ALL & ~CASTLE_WK;
  mask[square_at(0, 0)] = ALL & ~CASTLE_WQ;
  mask[square_at(4, 7)] = ALL & ~(CASTLE_BK | CASTLE_BQ);
  mask[square_at(7, 7)] = ALL & ~CASTLE_BK;
  mask[square_at(0, 7)] = ALL & ~CASTLE_BQ;
  return mask;
}();

// The move must be pseudo-legal for the side to move; nothing is tested here.
void play_move(Board& board, Move move, UndoRecord& record);
void take_back_move(Board& board, Move move, const UndoRecord& record);
void play_null(Board& board, UndoRecord& record);
void take_back_null(Board& board, const UndoRecord& record);
