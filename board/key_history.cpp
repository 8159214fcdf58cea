#include "board/key_history.h"

#include <cstring>

#include "board/makemove.h"

void KeyHistory::make_room() {
  constexpr int KEEP = KEY_HISTORY_SIZE / 2;
  std::memmove(keys_.data(), keys_.data() + count_ - KEEP, KEEP * sizeof(std::uint64_t));
  count_ = KEEP;
}

void play_game_move(Board& board, KeyHistory& history, Move move) {
  history.push(board.hash);
  UndoRecord undo;
  play_move(board, move, undo);
}
