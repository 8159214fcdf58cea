// Make and unmake. Every redundant board field is updated incrementally; the
// unmake restores sums and keys from the record, list orders included.
#pragma once

#include <cstdint>

#include "board/board.h"
#include "board/move.h"

struct UndoRecord {
  bool captured;
  Square capture_square;
  int captured_piece;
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
extern int CASTLE_MASK[256];
void castle_masks_init();

// The move must be pseudo-legal for the side to move; nothing is tested here.
void play_move(Board& board, Move move, UndoRecord& record);
void take_back_move(Board& board, Move move, const UndoRecord& record);
void play_null(Board& board, UndoRecord& record);
void take_back_null(Board& board, const UndoRecord& record);
