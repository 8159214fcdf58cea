// The modern mode's iterations: aspiration windows around the last value,
// and the time rules that end the iterations.
#include "board/makemove.h"
#include "search/modern.h"
#include "search/modern_order.h"
#include "search/search.h"

namespace {

// Aspiration windows from this depth, this wide at first, widened by half
// at each failure, and opened fully past the limit.
constexpr int ASPIRATION_DEPTH = 4;
constexpr int ASPIRATION_DELTA = 16;
constexpr int ASPIRATION_OPEN = 600;

// The share of the soft limit used: more while the best move changes, less
// once it has stayed the best for some iterations.
constexpr double UNSTABLE_FACTOR = 1.3;
constexpr double STABLE_STEP = 0.08;
constexpr int STABLE_ITERATIONS = 8;
// A value drop up to this many centipawns adds up to half again.
constexpr int DROP_FULL = 150;

}  // namespace

void Search::modern_root_move(Move move, const Board& board) {
  ModernFrame* ss = modern_->frame(0);
  ss->move = move;
  ss->piece_to = modern_piece_to(move, board);
}

int Search::modern_iteration(int depth) {
  if (depth == 1) {
    modern_->reset_root();
    return modern_value_ = root_search(root.list, search_board, 1, true);
  }
  if (depth < ASPIRATION_DEPTH || root.lines > 1 || is_mate_value(modern_value_))
    return modern_value_ = root_search(root.list, search_board, depth, false);
  int delta = ASPIRATION_DELTA;
  int alpha = modern_value_ - delta;
  int beta = modern_value_ + delta;
  for (;;) {
    const int v = root_search(root.list, search_board, depth, false, alpha, beta);
    if (v > alpha && v < beta) return modern_value_ = v;
    delta += delta / 2;
    if (delta > ASPIRATION_OPEN) {
      alpha = -VALUE_INF;
      beta = VALUE_INF;
    } else if (v <= alpha) {
      beta = (alpha + beta) / 2;
      alpha = v - delta > -VALUE_INF ? v - delta : -VALUE_INF;
    } else {
      beta = v + delta < VALUE_INF ? v + delta : VALUE_INF;
    }
  }
}

void Search::modern_stop_rules(int depth) {
  if (limits.depth_limited && depth >= limits.depth_limit) root.ready_to_stop = true;
  if (!limits.time_limited) return;
  const Move move = best_line.move;
  const int value = best_line.value;
  // A mate for the side to move, searched deep enough past its length that
  // no shorter one was missed: played at once.
  if (value > VALUE_EVAL_INF && root.lines == 1 && depth >= 2 * (VALUE_MATE - value) + 1)
    root.ready_to_stop = true;

  modern_stable_ = depth > 1 && move == modern_last_move_ ? modern_stable_ + 1 : 0;
  const int stable = modern_stable_ < STABLE_ITERATIONS ? modern_stable_ : STABLE_ITERATIONS;
  double factor = UNSTABLE_FACTOR - STABLE_STEP * stable;
  const int drop = depth > 1 ? modern_last_value_ - value : 0;
  if (drop > 0) factor *= 1.0 + 0.5 * (drop < DROP_FULL ? drop : DROP_FULL) / DROP_FULL;
  modern_last_move_ = move;
  modern_last_value_ = value;

  double soft = limits.time_limit_1 * factor;
  if (soft > limits.time_limit_2) soft = limits.time_limit_2;
  if (progress.time >= soft) root.ready_to_stop = true;
}
