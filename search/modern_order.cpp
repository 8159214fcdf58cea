#include "search/modern_order.h"

#include <cmath>
#include <cstring>

#include "board/see.h"

namespace {

int victim_kind(Move move, const Board& board) {
  const Piece victim = move_captured_piece(move, board);
  return victim == CELL_EMPTY ? 0 : PIECE_ORDER[victim];
}

int victim_value(Move move, const Board& board) {
  const Piece victim = move_captured_piece(move, board);
  int v = victim == CELL_EMPTY ? 0 : PIECE_VALUE[victim];
  if (move.kind() == MOVE_PROMOTE && !move_underpromotes(move)) v += QUEEN_VALUE;
  return v;
}

void continuation_add(ModernState& state, const ModernFrame* back, int piece_to, int bonus) {
  if (back->piece_to >= 0) modern_history_add(state.continuation[back->piece_to][piece_to], bonus);
}

}  // namespace

void ModernState::reset() {
  std::memset(history, 0, sizeof history);
  std::memset(capture_history, 0, sizeof capture_history);
  std::memset(continuation, 0, sizeof continuation);
  std::memset(counter, 0, sizeof counter);
  for (ModernFrame& f : frames) {
    f.move = MOVE_NONE;
    f.piece_to = -1;
    f.static_eval = VALUE_NONE;
    f.excluded = MOVE_NONE;
    f.killer[0] = f.killer[1] = MOVE_NONE;
    f.in_check = false;
    f.quiet_count = f.capture_count = 0;
    f.list.size = 0;
  }
}

void ModernState::reset_root() {
  for (int i = 0; i <= MODERN_FRAME_OFFSET; ++i) {
    frames[i].move = MOVE_NONE;
    frames[i].piece_to = -1;
    frames[i].static_eval = VALUE_NONE;
  }
}

void modern_reductions_init(ModernState& state) {
  for (int d = 0; d < 64; ++d)
    for (int m = 0; m < 64; ++m)
      state.reduction[d][m] =
          d == 0 || m == 0
              ? 0
              : static_cast<std::uint8_t>(0.75 + std::log(double(d)) * std::log(double(m)) / 2.25);
}

int modern_quiet_stat(const ModernState& state, const ModernFrame* ss, Move move,
                      const Board& board) {
  const int pt = modern_piece_to(move, board);
  int v = state.history[board.side_to_move][move.from_to()];
  if (ss[-1].piece_to >= 0) v += state.continuation[ss[-1].piece_to][pt];
  if (ss[-2].piece_to >= 0) v += state.continuation[ss[-2].piece_to][pt];
  return v;
}

int modern_capture_stat(const ModernState& state, Move move, const Board& board) {
  return state.capture_history[modern_piece_to(move, board)][victim_kind(move, board)];
}

void modern_score_moves(const ModernState& state, ModernFrame* ss, const Board& board,
                        Move tt_move) {
  const Move counter = ss[-1].piece_to >= 0 ? state.counter[ss[-1].piece_to] : MOVE_NONE;
  MoveList& list = ss->list;
  for (int i = 0; i < list.size; ++i) {
    const Move m = list.move[i];
    int s;
    if (m == tt_move) {
      s = MODERN_TT_SCORE;
    } else if (move_is_noisy(m, board)) {
      const int base = victim_value(m, board) * 16 + modern_capture_stat(state, m, board);
      s = !move_underpromotes(m) && see_not_losing(m, board) ? MODERN_GOOD_CAPTURE + base
                                                             : MODERN_BAD_CAPTURE + base;
    } else if (m == ss->killer[0]) {
      s = MODERN_KILLER_SCORE;
    } else if (m == ss->killer[1]) {
      s = MODERN_KILLER_SCORE - 1;
    } else if (m == counter) {
      s = MODERN_COUNTER_SCORE;
    } else {
      s = modern_quiet_stat(state, ss, m, board);
    }
    ss->score[i] = s;
  }
}

void modern_score_captures(const ModernState& state, ModernFrame* ss, const Board& board) {
  MoveList& list = ss->list;
  for (int i = 0; i < list.size; ++i) {
    const Move m = list.move[i];
    ss->score[i] = victim_value(m, board) * 16 + modern_capture_stat(state, m, board) / 16 -
                   PIECE_ORDER[board.cells[m.from()]];
  }
}

Move modern_pick(ModernFrame* ss, int index) {
  MoveList& list = ss->list;
  if (index >= list.size) return MOVE_NONE;
  int best = index;
  for (int i = index + 1; i < list.size; ++i)
    if (ss->score[i] > ss->score[best]) best = i;
  if (best != index) {
    const Move m = list.move[best];
    list.move[best] = list.move[index];
    list.move[index] = m;
    const int s = ss->score[best];
    ss->score[best] = ss->score[index];
    ss->score[index] = s;
  }
  return list.move[index];
}

void modern_update_quiets(ModernState& state, ModernFrame* ss, Move best, const Board& board,
                          int depth) {
  const int bonus = modern_history_bonus(depth);
  const Colour side = board.side_to_move;
  if (ss->killer[0] != best) {
    ss->killer[1] = ss->killer[0];
    ss->killer[0] = best;
  }
  if (ss[-1].piece_to >= 0) state.counter[ss[-1].piece_to] = best;
  const auto add = [&](Move m, int b) {
    const int pt = modern_piece_to(m, board);
    modern_history_add(state.history[side][m.from_to()], b);
    continuation_add(state, ss - 1, pt, b);
    continuation_add(state, ss - 2, pt, b);
    continuation_add(state, ss - 4, pt, b / 2);
  };
  add(best, bonus);
  for (int i = 0; i < ss->quiet_count; ++i)
    if (ss->quiets[i] != best) add(ss->quiets[i], -bonus);
}

void modern_update_captures(ModernState& state, ModernFrame* ss, Move best, const Board& board,
                            int depth) {
  const int bonus = modern_history_bonus(depth);
  if (best != MOVE_NONE && move_is_noisy(best, board))
    modern_history_add(
        state.capture_history[modern_piece_to(best, board)][victim_kind(best, board)], bonus);
  for (int i = 0; i < ss->capture_count; ++i) {
    const Move m = ss->captures[i];
    if (m != best)
      modern_history_add(state.capture_history[modern_piece_to(m, board)][victim_kind(m, board)],
                         -bonus);
  }
}
