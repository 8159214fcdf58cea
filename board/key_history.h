// The keys of earlier positions, for the draw tests: the game's, owned by the
// game, and a search's line on top of them, owned by that search. A board
// holds only its own position.
#pragma once

#include <array>
#include <cstdint>

#include "board/board.h"
#include "board/move.h"

inline constexpr int KEY_HISTORY_SIZE = 4096;
// Positions one search line may add: at least the search's height limit.
inline constexpr int KEY_LINE_SIZE = 256;

// The game's earlier positions, oldest first.
class KeyHistory {
 public:
  void clear() { count_ = 0; }
  // Full, it drops its oldest half: the draw tests never look back further.
  void push(std::uint64_t key) {
    if (count_ >= KEY_HISTORY_SIZE) make_room();
    keys_[count_++] = key;
  }
  int size() const { return count_; }
  // The key of the position `n` plies back (1: the previous one); n <= size().
  std::uint64_t back(int n) const { return keys_[count_ - n]; }

 private:
  void make_room();
  std::array<std::uint64_t, KEY_HISTORY_SIZE> keys_;
  int count_ = 0;
};

// The positions before a searched one: the game's (if any), then those the
// search has played to reach it.
class KeyLine {
 public:
  void start(const KeyHistory* game) {
    game_ = game;
    game_size_ = game != nullptr ? game->size() : 0;
    count_ = 0;
  }
  void push(std::uint64_t key) { keys_[count_++] = key; }
  void pop() { --count_; }
  int size() const { return game_size_ + count_; }
  std::uint64_t back(int n) const {
    return n <= count_ ? keys_[count_ - n] : game_->back(n - count_);
  }

 private:
  const KeyHistory* game_ = nullptr;
  int game_size_ = 0;
  int count_ = 0;
  std::array<std::uint64_t, KEY_LINE_SIZE> keys_;
};

// A move of the game: played, and the position it leaves kept.
void play_game_move(Board& board, KeyHistory& history, Move move);

// A game: its position and the keys of the positions before it.
struct Game {
  Board board;
  KeyHistory history;
  void play(Move move) { play_game_move(board, history, move); }
};
