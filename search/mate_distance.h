// Mate-distance pruning, shared by the full-width and quiescence nodes: no
// line from here can end in a mate nearer than the one already found, so the
// window narrows to the scores still reachable at this height.
#pragma once

#include "board/board.h"
#include "board/gamestate.h"
#include "search/score.h"

// Narrows [alpha, beta]; returns true with the node's value when the window
// closes.
inline bool mate_distance_prune(const Board& board, int& alpha, int& beta, int height, int& value) {
  int lower = value_mated_after_reply(height);
  if (lower > alpha) {
    if (board_checkmated(board)) lower = value_mated_in(height);
    if (lower > alpha) {
      alpha = lower;
      if (lower >= beta) return value = lower, true;
    }
  }
  const int upper = value_mate_in(height);
  if (upper < beta) {
    beta = upper;
    if (upper <= alpha) return value = upper, true;
  }
  return false;
}
