// The recursive full-width search, its verification search after a null-move
// fail high, the extension rule and the storing of a PV into the table.
#include "board/attacks.h"
#include "board/gamestate.h"
#include "board/makemove.h"
#include "board/see.h"
#include "eval/draw.h"
#include "eval/eval.h"
#include "eval/eval_cache.h"
#include "search/mate_distance.h"
#include "search/ordering.h"
#include "search/score.h"
#include "search/search.h"
#include "search/tt.h"

namespace {

constexpr int PV_DEPTH = -127;  // root PV moves: a move without bounds, never displacing others

constexpr int NULL_MIN_DEPTH = 2;
// Internal iterative deepening: from this depth, a search this much shallower.
constexpr int IID_MIN_DEPTH = 3;
constexpr int IID_REDUCTION = 2;
// History pruning reduces from this depth, after this many moves searched.
constexpr int HISTORY_PRUNING_MIN_DEPTH = 3;
constexpr int HISTORY_PRUNING_MIN_MOVES = 3;

// Men besides the king and pawns of the side to move, plus one for the king.
int pieces_of_side(const Board& board) { return board.piece_list_len[board.side_to_move]; }

bool pawn_to_last_ranks(Move move, const Board& board) {
  const Piece man = board.cells[move.from()].piece();
  return (man & PAWN_FLAGS) && relative_row(move.to(), colour_of(man)) >= RELATIVE_ROW_7;
}

// Inlined into the node search, the hottest of its callers.
[[gnu::always_inline]] inline int depth_of_child(int depth, Move move, Board& board,
                                                 bool single_reply, bool in_pv) {
  if (single_reply) return depth;
  if (in_pv) {
    const Square to = move.to();
    if (to == board.last_capture_to && see_value(move, board) > 0) return depth;
    const Piece man = board.cells[move.from()].piece();
    if ((man & PAWN_FLAGS) && relative_row(to, colour_of(man)) == RELATIVE_ROW_7 &&
        see_not_losing(move, board))
      return depth;
  }
  if (move_gives_check(move, board)) return depth;
  return depth - 1;
}

}  // namespace

int child_depth(int depth, Move move, Board& board, bool single_reply, bool in_pv) {
  return depth_of_child(depth, move, board, single_reply, in_pv);
}

void Search::pv_to_table(const Move* pv, Board& board) {
  if (pv[0] == MOVE_NONE || pv[0] == MOVE_NULL) return;
  UndoRecord undo;
  play_move(board, pv[0], undo);
  pv_to_table(pv + 1, board);
  take_back_move(board, pv[0], undo);
  tt_store(tt_, tt_claimed_, board.hash, pv[0], PV_DEPTH, -VALUE_INF, VALUE_INF);
}

int Search::verify_search(Board& board, int alpha, int beta, int depth, int height, Move* pv,
                          int node_type, Move trans_move, Move& best_move) {
  pv[0] = MOVE_NONE;
  node_enter(height);
  CheckInfo check_info;
  find_checkers(check_info, board);
  int best = VALUE_NONE;
  best_move = MOVE_NONE;
  MovePicker picker;
  picker_init(picker, ordering, board, check_info, height, trans_move);
  Move child_pv[HEIGHT_MAX];
  UndoRecord undo;
  Move m = picker_next(picker);
  if (m == MOVE_NONE) return VALUE_DRAW;
  for (; m != MOVE_NONE; m = picker_next(picker)) {
    const int d = child_depth(depth, m, board, false, false);
    play(board, m, undo);
    const int v = -node_search(board, -beta, -alpha, d, height + 1, child_pv, -node_type);
    take_back(board, m, undo);
    if (v > best) {
      best = v;
      pv_join(pv, m, child_pv);
      if (v > alpha) {
        alpha = v;
        best_move = m;
        if (v >= beta) return best;
      }
    }
  }
  return best;
}

int Search::node_search(Board& board, int alpha, int beta, int depth, int height, Move* pv,
                        int node_type) {
  // Step 1. Horizon: the quiescence search takes over.
  if (depth <= 0) return quiesce(board, alpha, beta, 0, height, pv);

  // Step 2. Count the node.
  pv[0] = MOVE_NONE;
  node_enter(height);

  // Step 3. Draws by rule and dead draws.
  if (board_draw_by_rule(board, line) || recognize_draw(board, eval.material)) return VALUE_DRAW;

  // Step 4. Mate-distance pruning.
  if (int value; mate_distance_prune(board, alpha, beta, height, value)) return value;

  // Step 5. Transposition table: the move always, the bounds outside PV nodes.
  Move trans_move = MOVE_NONE;
  {
    int min_depth, max_depth, min_value, max_value;
    Move move;
    if (tt_probe(tt_, board.hash, move, min_depth, max_depth, min_value, max_value)) {
      trans_move = move;
      if (node_type != NODE_PV) {
        // Proven mates count at any depth.
        if (min_value > VALUE_EVAL_INF && min_depth < depth) min_depth = depth;
        if (max_value < -VALUE_EVAL_INF && max_depth < depth) max_depth = depth;
        int lo = -VALUE_INF, hi = VALUE_INF;
        if (min_depth >= depth) {
          lo = value_from_tt(min_value, height);
          if (lo >= beta) return lo;
        }
        if (max_depth >= depth) {
          hi = value_from_tt(max_value, height);
          if (hi <= alpha) return hi;
        }
        if (lo == hi) return lo;
      }
    }
  }

  // Step 6. Height limit (and, far beyond any real search, the stack's).
  if (height >= HEIGHT_MAX - 1 || stack_low()) return evaluate(board, eval);

  // Step 7. Node state.
  const int old_alpha = alpha;
  int best = VALUE_NONE;
  Move best_move = MOVE_NONE;
  Move searched[HEIGHT_MAX];
  int searched_count = 0;
  CheckInfo check_info;
  find_checkers(check_info, board);
  const bool in_check = check_info.count > 0;
  Move child_pv[HEIGHT_MAX];
  UndoRecord undo;

  // Step 8. Null move with verification: only with a piece besides the king
  // (pawns alone are where passing would win), verified in the endgame (one
  // piece at most), where zugzwang is common.
  if (params.use_null && depth >= NULL_MIN_DEPTH && node_type != NODE_PV && !in_check &&
      !is_mate_value(beta) && pieces_of_side(board) > 1) {
    const int r = params.null_reduction;
    const bool try_null =
        !(params.null_fail_high_only && depth > r + 1 && evaluate(board, eval) < beta);
    if (try_null) {
      play_null_move(board, undo);
      int v =
          -node_search(board, -beta, -beta + 1, depth - r - 1, height + 1, child_pv, -node_type);
      take_back_null_move(board, undo);
      const bool verify = params.use_verification && depth > params.verification_reduction &&
                          v >= beta &&
                          (!params.verification_endgame_only || pieces_of_side(board) <= 2);
      if (verify) {
        Move m;
        v = verify_search(board, alpha, beta, depth - params.verification_reduction, height,
                          child_pv, NODE_CUT, trans_move, m);
        if (v >= beta) {
          best = v;
          best_move = m;
          searched[searched_count++] = m;
          pv_copy(pv, child_pv);
          goto bookkeeping;
        }
      } else if (v >= beta) {
        best = v < VALUE_EVAL_INF ? v : VALUE_EVAL_INF;  // never a mate score from a null move
        best_move = MOVE_NONE;
        goto store;
      }
    }
  }

  // Step 9. Internal iterative deepening for a PV node without a table move.
  if (depth >= IID_MIN_DEPTH && node_type == NODE_PV && trans_move == MOVE_NONE) {
    const int d = depth - IID_REDUCTION;
    const int v = node_search(board, alpha, beta, d, height, child_pv, NODE_PV);
    if (v <= alpha) node_search(board, -VALUE_INF, beta, d, height, child_pv, NODE_PV);
    trans_move = child_pv[0];
  }

  // Step 10. The picker.
  {
    MovePicker picker;
    picker_init(picker, ordering, board, check_info, height, trans_move);
    const bool single_reply = in_check && picker.list.size == 1;
    int futility_value = VALUE_INF;  // not yet computed

    // Step 11. The moves.
    for (Move m = picker_next(picker); m != MOVE_NONE; m = picker_next(picker)) {
      int d = depth_of_child(depth, m, board, single_reply, node_type == NODE_PV);

      // Step 11a. History pruning: reduce late quiet moves that rarely cut.
      bool reduced = false;
      if (params.use_history_pruning && depth >= HISTORY_PRUNING_MIN_DEPTH &&
          node_type != NODE_PV && !in_check && searched_count >= HISTORY_PRUNING_MIN_MOVES &&
          d < depth && picker.value < params.history_threshold) {
        --d;
        reduced = true;
      }

      // Step 11b. Futility pruning at the last ply.
      if (params.use_futility && depth == 1 && node_type != NODE_PV && !in_check && d == 0 &&
          !move_is_noisy(m, board) && !pawn_to_last_ranks(m, board)) {
        if (futility_value == VALUE_INF)
          futility_value = evaluate(board, eval) + params.futility_margin;
        if (futility_value <= alpha) {
          if (futility_value > best) {
            best = futility_value;
            pv[0] = MOVE_NONE;
          }
          continue;
        }
      }

      // Step 11c. Search the move: PV moves after the first with a null window first.
      play(board, m, undo);
      // The child's first memory access: its table cluster, or in quiescence its evaluation.
      if (d > 0)
        tt_prefetch(tt_, board.hash);
      else
        eval_cache_prefetch(eval.cache, board.hash);
      int v;
      if (node_type != NODE_PV || best == VALUE_NONE) {
        v = -node_search(board, -beta, -alpha, d, height + 1, child_pv, -node_type);
      } else {
        v = -node_search(board, -alpha - 1, -alpha, d, height + 1, child_pv, NODE_CUT);
        if (v > alpha) v = -node_search(board, -beta, -alpha, d, height + 1, child_pv, NODE_PV);
      }
      // Step 11d. A reduced move that cuts is searched again at its full depth.
      if (reduced && v >= beta)
        v = -node_search(board, -beta, -alpha, d + 1, height + 1, child_pv, -node_type);
      take_back(board, m, undo);
      searched[searched_count++] = m;

      // Step 11e. New best.
      if (v > best) {
        best = v;
        pv_join(pv, m, child_pv);
        if (v > alpha) {
          alpha = v;
          best_move = m;
          if (v >= beta) break;
        }
      }
      if (node_type == NODE_CUT) node_type = NODE_ALL;
    }
  }

  // Step 12. Nothing searched and nothing pruned: checkmate or stalemate.
  if (best == VALUE_NONE) return in_check ? value_mated_in(height) : VALUE_DRAW;

bookkeeping:
  // Step 13. Killers and history.
  if (best_move != MOVE_NONE) {
    note_good_move(ordering, best_move, board, depth, height);
    if (best >= beta && !move_is_noisy(best_move, board)) {
      for (int i = 0; i < searched_count - 1; ++i) history_failure(ordering, searched[i], board);
      history_success(ordering, best_move, board);
    }
  }

store:
  // Step 14. Store the bounds this node established.
  tt_store(tt_, tt_claimed_, board.hash, best_move, depth,
           best > old_alpha ? value_to_tt(best, height) : -VALUE_INF,
           best < beta ? value_to_tt(best, height) : VALUE_INF);
  return best;
}
