/*
 * Shifts mate scores by height for the table, counts them in moves, and copies, joins and prints
 * PVs.
 */
#include "search/score.h"

#include <cstring>

int value_to_tt(int v, int height) {
  if (v < -VALUE_EVAL_INF) return v - height;
  if (v > VALUE_EVAL_INF) return v + height;
  return v;
}

int value_from_tt(int v, int height) {
  if (v < -VALUE_EVAL_INF) return v + height;
  if (v > VALUE_EVAL_INF) return v - height;
  return v;
}

int value_to_mate_moves(int v) {
  if (v < -VALUE_EVAL_INF) return -((VALUE_MATE + v) / 2);
  // VALUE_MATE - 3, mate on the third ply, gives (1 + 3) / 2 = 2 moves.
  if (v > VALUE_EVAL_INF) return (VALUE_MATE + 1 - v) / 2;
  return 0;
}

void pv_copy(Move* dst, const Move* src) {
  while ((*dst++ = *src++) != MOVE_NONE) {
  }
}

// dst must not be tail: writing move first would destroy its head.
void pv_join(Move* dst, Move move, const Move* tail) {
  *dst++ = move;
  pv_copy(dst, tail);
}

bool pv_to_text(const Move* pv, const Board& board, char* buffer, std::size_t size) {
  if (size < 512) return false;
  std::size_t used = 0;
  buffer[0] = '\0';
  for (; *pv != MOVE_NONE; ++pv) {
    std::size_t gap = used ? 1 : 0;
    // A move that would not fit with its separator ends the text.
    if (used + gap >= size || !move_to_text(*pv, board, buffer + used + gap, size - used - gap))
      break;
    // Written only once the move behind it fits, so a cut text has no trailing space.
    if (gap) buffer[used] = ' ';
    used += gap + std::strlen(buffer + used + gap);
  }
  buffer[used] = '\0';
  return true;
}
