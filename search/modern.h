// The state of the modern search mode: a record per ply and the ordering
// statistics (quiet, capture and continuation histories, counter moves).
// One per search object, allocated with it; nothing is allocated while it
// searches.
#pragma once

#include <cstdint>

#include "board/board.h"
#include "board/move.h"
#include "board/movegen.h"
#include "search/score.h"

inline constexpr int MODERN_HISTORY_MAX = 16384;
inline constexpr int MODERN_PIECE_TO = 12 * 64;  // man (12 kinds) and destination
inline constexpr int MODERN_QUIETS_KEPT = 64;
inline constexpr int MODERN_CAPTURES_KEPT = 32;
// Frames before height 0, so that a node can read the plies two and four back.
inline constexpr int MODERN_FRAME_OFFSET = 4;

struct ModernFrame {
  Move move;        // played from this height (MOVE_NULL for a null move)
  int piece_to;     // its man and destination for the continuation history; -1 for none
  int static_eval;  // VALUE_NONE in check
  Move excluded;    // the table move a singular test leaves out
  Move killer[2];
  bool in_check;
  int quiet_count;
  int capture_count;
  Move quiets[MODERN_QUIETS_KEPT];
  Move captures[MODERN_CAPTURES_KEPT];
  MoveList list;
  int score[MOVE_LIST_CAPACITY];
};

struct ModernState {
  ModernFrame frames[HEIGHT_MAX + MODERN_FRAME_OFFSET + 2];
  std::int16_t history[2][64 * 64];                             // side, from and to
  std::int16_t capture_history[MODERN_PIECE_TO][6];             // mover, destination; victim kind
  std::int16_t continuation[MODERN_PIECE_TO][MODERN_PIECE_TO];  // previous move, this move
  Move counter[MODERN_PIECE_TO];                                // the reply that refuted a move
  std::uint8_t reduction[64][64];  // late-move reduction: depth, move number

  ModernFrame* frame(int height) { return &frames[height + MODERN_FRAME_OFFSET]; }
  // Every statistic and frame as at the start of a search.
  void reset();
  // The frames before the root, read by the first plies, hold no move.
  void reset_root();
};

// The bonus for a move that cut at this depth.
inline int modern_history_bonus(int depth) {
  const int b = 16 * depth * depth + 64 * depth - 32;
  return b > 1600 ? 1600 : b;
}

// Moves a table entry toward its limit by the bonus (negative: away), never past it.
inline void modern_history_add(std::int16_t& entry, int bonus) {
  const int clamped = bonus > MODERN_HISTORY_MAX    ? MODERN_HISTORY_MAX
                      : bonus < -MODERN_HISTORY_MAX ? -MODERN_HISTORY_MAX
                                                    : bonus;
  const int v = entry + clamped - entry * (clamped < 0 ? -clamped : clamped) / MODERN_HISTORY_MAX;
  entry = static_cast<std::int16_t>(v);
}

inline int modern_piece_to(Move move, const Board& board) {
  return PIECE_TO_12[board.cells[move.from()]] * 64 + move.to64();
}
