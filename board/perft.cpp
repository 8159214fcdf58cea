/*
 * Counts the leaves of the legal move tree, playing and taking back each move on the one board.
 */
#include "board/perft.h"

#include "board/makemove.h"
#include "board/movegen.h"

std::uint64_t perft(Board& board, int depth, bool full) {
  if (depth <= 0) return 1;
  MoveList list;
  gen_legal(list, board);
  // The list is already legal, so its size is the leaf count.
  if (depth == 1 && !full) return list.size;
  std::uint64_t nodes = 0;
  for (int i = 0; i < list.size; ++i) {
    UndoRecord record;
    const Move move = list.move[i];
    play_move(board, move, record);
    nodes += depth == 1 ? 1 : perft(board, depth - 1, full);
    take_back_move(board, move, record);
  }
  return nodes;
}
