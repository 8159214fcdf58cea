// The root search: one iteration over the root moves, reporting each new
// best, and the first order of the root moves.
#include "board/attacks.h"
#include "board/makemove.h"
#include "search/score.h"
#include "search/search.h"

void Search::order_root_moves() {
  MoveList& list = root.list;
  list_score_by_sort_key(list);
  list_sort(list);
  Move trans_move = MOVE_NONE;
  int min_depth, max_depth, min_value, max_value;
  if (!tt_probe(tt_, search_board.hash, trans_move, min_depth, max_depth, min_value, max_value))
    trans_move = MOVE_NONE;
  order_list(ordering, list, search_board, 0, trans_move);
  list_sort(list);
}

int Search::root_search(MoveList& list, Board& board, int depth, bool full_window, int alpha,
                        int beta) {
  // With several lines, alpha is the worst of the best lines once they are
  // all found; before, every move is searched with the whole window.
  const int wanted = root.lines;
  line_count = 0;

  // Step 1. Count the node; the root never polls.
  ++progress.nodes;
  --control.poll_countdown;
  for (int i = 0; i < list.size; ++i) list.value[i] = static_cast<std::int16_t>(VALUE_NONE);

  // Step 2. The node's state.
  int best = VALUE_NONE;
  const int old_alpha = alpha;
  const bool in_check = board_in_check(board);
  Move child_pv[HEIGHT_MAX];
  UndoRecord undo;
  const bool modern = params.modern;
  const auto child = [&](int a, int b, int d, int node_type) {
    if (modern) return -modern_search(board, -b, -a, d, 1, child_pv, node_type == NODE_CUT);
    return -node_search(board, -b, -a, d, 1, child_pv, node_type);
  };

  // Step 3. Every root move in the order of the last iteration.
  for (int i = 0; i < list.size; ++i) {
    const Move m = list.move[i];
    root.depth = depth;
    root.move = m;
    root.move_pos = i;
    report_current_move();

    const bool single_reply = in_check && list.size == 1 && !root.restricted;
    const int d = modern ? depth - 1 + (move_gives_check(m, board) ? 1 : 0)
                         : child_depth(depth, m, board, single_reply, true);
    if (modern) modern_root_move(m, board);
    play(board, m, undo);
    int v;
    if (full_window || best == VALUE_NONE || (wanted > 1 && line_count < wanted)) {
      v = child(alpha, beta, d, NODE_PV);
    } else {
      v = child(alpha, alpha + 1, d, NODE_CUT);
      if (v > alpha) {
        // A new best move: the iteration is no longer settled (with several
        // lines, only once it has become the best).
        if (wanted == 1) {
          root.change = true;
          root.easy = false;
          root.ready_to_stop = false;
        }
        report_current_move();
        v = child(alpha, beta, d, NODE_PV);
      }
    }
    take_back(board, m, undo);

    list.value[i] = static_cast<std::int16_t>(v <= alpha ? old_alpha : v < beta ? v : beta);
    const int bound = v <= alpha ? BOUND_UPPER : v < beta ? BOUND_EXACT : BOUND_LOWER;

    // Step 4. Several lines: a move better than the worst of them joins them.
    if (wanted > 1) {
      if (line_count < wanted || v > lines[line_count - 1].value) {
        if (v > best && best != VALUE_NONE && !full_window) {
          root.change = true;
          root.ready_to_stop = false;
        }
        add_root_line(m, v, bound, depth, child_pv);
        if (v > best) {
          new_best_line(m, v, bound, depth, child_pv);
          best = v;
        }
        if (line_count == wanted && !full_window) alpha = lines[wanted - 1].value;
      }
      continue;
    }

    if (v > best) {
      if (best == VALUE_NONE || v > alpha) new_best_line(m, v, bound, depth, child_pv);
      best = v;
      if (v > alpha) {
        if (!full_window) alpha = v;
        if (v >= beta) break;
      }
    }
  }

  // Step 5. The next iteration starts with this one's best moves.
  list_sort(list);

  // Step 6. Seed the table with the exact principal variations.
  if (wanted > 1) {
    for (int i = line_count - 1; i >= 0; --i) pv_to_table(lines[i].pv, board);
  } else if (old_alpha < best && best < beta) {
    pv_to_table(best_line.pv, board);
  }
  return best;
}

void Search::add_root_line(Move move, int value, int bound, int depth, const Move* child_pv) {
  // The lines stay sorted, best first; a full set drops its worst.
  int at = line_count < root.lines ? line_count++ : line_count - 1;
  for (; at > 0 && lines[at - 1].value < value; --at) lines[at] = lines[at - 1];
  BestLine& line = lines[at];
  line.move = move;
  line.value = value;
  line.bound = bound;
  line.depth = depth;
  line.multipv = 0;
  pv_join(line.pv, move, child_pv);
}
