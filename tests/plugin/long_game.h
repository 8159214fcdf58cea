// A long legal game for the position-line tests: mostly quiet piece moves
// (often back to a position seen once before, so repetitions abound), a
// pawn step whenever the half-move clock nears fifty moves, checks and
// captures only when nothing else is left, and never a position that ends
// the game. Deterministic for a seed.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "board/gamestate.h"
#include "tests/plugin/board_helper.h"

// How often the key of board occurs among the earlier positions with the same
// side to move since the last irreversible move.
inline int earlier_occurrences(const Board& board, const KeyLine& before) {
  int count = 0;
  for (int i = 4; i <= board.halfmove_clock && i <= before.size(); i += 2)
    count += before.back(i) == board.hash;
  return count;
}

inline std::vector<std::string> long_quiet_game(int plies, unsigned seed) {
  Game game_so_far = game_after(STARTPOS_FEN, {});
  Board& board = game_so_far.board;
  std::mt19937 random(seed);
  std::vector<std::string> game;
  while (int(game.size()) < plies) {
    MoveList list;
    gen_legal(list, board);
    std::vector<Move> pawn_steps, fresh, repeats, others;
    for (int i = 0; i < list.size; ++i) {
      const Move move = Move(list.move[i]);
      Board next;
      board_copy(next, board);
      UndoRecord undo;
      play_move(next, move, undo);
      KeyLine before;
      before.start(&game_so_far.history);
      before.push(board.hash);
      if (board_checkmated(next) || board_stalemated(next) || board_fifty_moves(next) ||
          earlier_occurrences(next, before) >= 2)
        continue;
      // Checks and captures soon leave no quiet way on: only when nothing else is left.
      if (move_captures(move, board) || move.kind() == MOVE_PROMOTE || board_in_check(next)) {
        others.push_back(move);
        continue;
      }
      const int seen = earlier_occurrences(next, before);
      if (next.halfmove_clock == 0) {
        pawn_steps.push_back(move);
      } else if (seen == 0) {
        fresh.push_back(move);
      } else if (seen == 1) {
        repeats.push_back(move);
      }
    }
    const std::vector<Move>* pool = board.halfmove_clock >= 80 && !pawn_steps.empty() ? &pawn_steps
                                    : !repeats.empty() && random() % 3 == 0           ? &repeats
                                    : !fresh.empty()                                  ? &fresh
                                    : !repeats.empty()                                ? &repeats
                                                                                      : &pawn_steps;
    if (pool->empty()) break;  // stuck: the caller sees a short game
    const Move move = (*pool)[random() % pool->size()];
    char text[8];
    move_to_text(move, text, sizeof text);
    game.push_back(text);
    game_so_far.play(move);
  }
  return game;
}
