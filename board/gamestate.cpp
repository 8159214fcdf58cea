#include "board/gamestate.h"

#include "board/attacks.h"
#include "board/legality.h"
#include "board/movegen.h"

bool board_checkmated(const Board& board) {
  CheckInfo info;
  find_checkers(info, board);
  return info.count > 0 && !any_legal_evasion(board, info);
}

bool board_stalemated(Board& board) {
  if (board_in_check(board)) return false;
  MoveList list;
  gen_all_pseudo(list, board);
  for (int i = 0; i < list.size; ++i)
    if (is_legal_given_pseudo(list.move[i], board)) return false;
  return true;
}

// The scans never reach before the first stored key, even after the history
// has dropped its oldest half.
bool board_draw_by_rule(const Board& board, const KeyLine& line) {
  const int clock = board.halfmove_clock;
  if (clock > 100) return true;
  if (clock == 100) return !board_checkmated(board);
  if (clock < 4) return false;
  const int known = line.size();
  for (int i = 4; i <= clock && i <= known; i += 2)
    if (line.back(i) == board.hash) return true;
  return false;
}

bool board_fifty_moves(const Board& board) {
  const int clock = board.halfmove_clock;
  return clock >= 100 && (clock > 100 || !board_checkmated(board));
}

bool board_third_repetition(const Board& board, const KeyLine& before) {
  const int clock = board.halfmove_clock;
  if (clock < 4) return false;
  int count = 0;
  for (int i = 4; i <= clock && i <= before.size(); i += 2) count += before.back(i) == board.hash;
  return count == 2;
}

bool board_third_repetition(const Board& board, const KeyHistory& history) {
  KeyLine line;
  line.start(&history);
  return board_third_repetition(board, line);
}
