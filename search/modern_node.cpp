// The modern search mode's node search: principal variation search over a
// record per ply, with the table, null move, late-move reductions and the
// pruning rules below, each measured in games (docs/modern-search.md).
#include "board/attacks.h"
#include "board/gamestate.h"
#include "board/makemove.h"
#include "board/see.h"
#include "eval/draw.h"
#include "eval/eval.h"
#include "eval/eval_cache.h"
#include "search/modern.h"
#include "search/modern_order.h"
#include "search/score.h"
#include "search/search.h"
#include "search/tt.h"

namespace {

constexpr int NULL_MIN_DEPTH = 3;
constexpr int IIR_MIN_DEPTH = 4;
constexpr int SINGULAR_MIN_DEPTH = 7;
constexpr int SINGULAR_TT_DEPTH_GAP = 3;
constexpr int RFP_MAX_DEPTH = 8;
constexpr int RFP_MARGIN = 80;
constexpr int RAZOR_MAX_DEPTH = 3;
constexpr int RAZOR_MARGIN = 250;
constexpr int FUTILITY_MAX_DEPTH = 8;
constexpr int FUTILITY_BASE = 90;
constexpr int FUTILITY_STEP = 100;
constexpr int SEE_MAX_DEPTH = 8;
constexpr int SEE_QUIET_MARGIN = 40;
constexpr int SEE_CAPTURE_MARGIN = 100;

inline int new_depth_base(int depth) { return depth - 1; }

// Men besides the king and pawns of the side to move, plus one for the king.
int pieces_of_side(const Board& board) { return board.piece_list_len[board.side_to_move]; }

}  // namespace

int Search::modern_search(Board& board, int alpha, int beta, int depth, int height, Move* pv,
                          bool cut_node) {
  if (depth <= 0) return modern_quiesce(board, alpha, beta, height, pv);
  pv[0] = MOVE_NONE;
  node_enter(height);
  ModernState& st = *modern_;
  ModernFrame* ss = st.frame(height);
  const bool pv_node = beta - alpha > 1;
  const Move excluded = ss->excluded;

  if (board_draw_by_rule(board, line) || recognize_draw(board, eval.material)) return VALUE_DRAW;
  // Mate-distance pruning: no line from here beats a mate already found nearer the root.
  if (value_mated_in(height) > alpha) alpha = value_mated_in(height);
  if (value_mate_in(height) < beta) beta = value_mate_in(height);
  if (alpha >= beta) return alpha;
  if (height >= HEIGHT_MAX - 2 || stack_low()) return evaluate(board, eval);

  // The table: its move always; its bounds end the node outside the PV.
  Move tt_move = MOVE_NONE;
  int tt_lo = -VALUE_INF, tt_hi = VALUE_INF, tt_lo_depth = DEPTH_NONE;
  if (excluded == MOVE_NONE) {
    int min_depth, max_depth, min_value, max_value;
    if (tt_probe(tt_, board.hash, tt_move, min_depth, max_depth, min_value, max_value)) {
      if (min_depth > DEPTH_NONE) {
        tt_lo = value_from_tt(min_value, height);
        tt_lo_depth = min_depth;
      }
      if (max_depth > DEPTH_NONE) tt_hi = value_from_tt(max_value, height);
      if (!pv_node) {
        if (min_depth >= depth && tt_lo >= beta) return tt_lo;
        if (max_depth >= depth && tt_hi <= alpha) return tt_hi;
      }
    }
  }

  CheckInfo check_info;
  find_checkers(check_info, board);
  const bool in_check = check_info.count > 0;
  ss->in_check = in_check;
  (ss + 1)->killer[0] = (ss + 1)->killer[1] = MOVE_NONE;
  (ss + 1)->excluded = MOVE_NONE;

  // The static evaluation, sharpened by the table's bounds.
  int static_eval = VALUE_NONE, eval_value = VALUE_NONE;
  if (!in_check) {
    static_eval = excluded != MOVE_NONE ? ss->static_eval : evaluate(board, eval);
    eval_value = static_eval;
    if (tt_lo > eval_value && tt_lo < VALUE_EVAL_INF) eval_value = tt_lo;
    if (tt_hi < eval_value && tt_hi > -VALUE_EVAL_INF) eval_value = tt_hi;
  }
  ss->static_eval = static_eval;

  // Improving: the static evaluation has risen since this side's last move.
  const int eval_before =
      ss[-2].static_eval != VALUE_NONE ? ss[-2].static_eval : ss[-4].static_eval;
  const bool improving = !in_check && eval_before != VALUE_NONE && static_eval > eval_before;

  Move child_pv[HEIGHT_MAX];
  UndoRecord undo;

  if (!pv_node && !in_check && excluded == MOVE_NONE) {
    // Reverse futility: far enough above beta at low depth, the node cuts (in step m1, +304).
    if (depth <= RFP_MAX_DEPTH && eval_value < VALUE_EVAL_INF &&
        eval_value - RFP_MARGIN * (depth - (improving ? 1 : 0)) >= beta)
      return eval_value;
    // Razoring: far below alpha at low depth, quiescence decides (in step m1, +304).
    if (depth <= RAZOR_MAX_DEPTH && eval_value + RAZOR_MARGIN * depth <= alpha) {
      const int v = modern_quiesce(board, alpha, alpha + 1, height, child_pv);
      if (v <= alpha) return v;
    }
    // Null move: a pass that still fails high; deeper and further above beta, a
    // larger reduction (in the base, step m0).
    if (depth >= NULL_MIN_DEPTH && eval_value >= beta && ss[-1].move != MOVE_NULL &&
        !is_mate_value(beta) && pieces_of_side(board) > 1) {
      int r = 3 + depth / 3 + (eval_value - beta) / 200;
      if (r > 3 + depth / 3 + 3) r = 3 + depth / 3 + 3;
      ss->move = MOVE_NULL;
      ss->piece_to = -1;
      play_null_move(board, undo);
      int v = -modern_search(board, -beta, -beta + 1, depth - r, height + 1, child_pv, !cut_node);
      take_back_null_move(board, undo);
      if (v >= beta) return v >= VALUE_EVAL_INF ? beta : v;
    }
  }

  // No table move: a reduction in its place (with the singular extension, step m2: +23).
  if (depth >= IIR_MIN_DEPTH && tt_move == MOVE_NONE && (pv_node || cut_node)) --depth;

  // Singular extension: the table move is extended when every other move
  // fails low well below its bound; when even those cut, the node cuts (multi-cut)
  // (with the reduction above, step m2: +23).
  int singular_extension = 0;
  if (depth >= SINGULAR_MIN_DEPTH && tt_move != MOVE_NONE && excluded == MOVE_NONE &&
      tt_lo_depth >= depth - SINGULAR_TT_DEPTH_GAP && tt_lo > -VALUE_EVAL_INF &&
      tt_lo < VALUE_EVAL_INF) {
    const int singular_beta = tt_lo - 2 * depth;
    ss->excluded = tt_move;
    const int v = modern_search(board, singular_beta - 1, singular_beta, (depth - 1) / 2, height,
                                child_pv, cut_node);
    ss->excluded = MOVE_NONE;
    if (v < singular_beta)
      singular_extension = 1;
    else if (singular_beta >= beta)
      return singular_beta;
  }

  // The moves.
  ModernFrame& f = *ss;
  gen_legal(f.list, board);
  if (f.list.size == 0) {
    if (excluded != MOVE_NONE) return alpha;
    return in_check ? value_mated_in(height) : VALUE_DRAW;
  }
  modern_score_moves(st, ss, board, tt_move);
  f.quiet_count = 0;
  f.capture_count = 0;
  const int old_alpha = alpha;
  int best = -VALUE_INF;
  Move best_move = MOVE_NONE;
  int move_count = 0;
  bool skip_quiets = false;

  for (int index = 0;; ++index) {
    const Move m = modern_pick(ss, index);
    if (m == MOVE_NONE) break;
    if (m == excluded) continue;
    ++move_count;
    const bool noisy = move_is_noisy(m, board);
    const bool gives_check = move_gives_check(m, board);
    const int stat = noisy ? 0 : modern_quiet_stat(st, ss, m, board);

    // Low-depth pruning, once a move has kept the node from being mated.
    if (best > -VALUE_EVAL_INF && pieces_of_side(board) > 1) {
      const int lmr_depth =
          new_depth_base(depth) -
          st.reduction[depth < 63 ? depth : 63][move_count < 63 ? move_count : 63];
      if (!noisy && !gives_check) {
        // Late-move pruning: past a count growing with depth, quiet moves are skipped (m1, +304).
        if (skip_quiets) continue;
        if (!pv_node && move_count > (3 + depth * depth) / (improving ? 1 : 2)) {
          skip_quiets = true;
          continue;
        }
        // Futility: the static evaluation with a margin does not reach alpha (m1, +304).
        if (!in_check && lmr_depth <= FUTILITY_MAX_DEPTH &&
            static_eval + FUTILITY_BASE + FUTILITY_STEP * lmr_depth <= alpha) {
          skip_quiets = true;
          continue;
        }
        // A quiet move that loses material in the exchange is skipped (m1, +304).
        if (lmr_depth <= SEE_MAX_DEPTH &&
            see_value(m, board) < -SEE_QUIET_MARGIN * lmr_depth * (lmr_depth > 0 ? lmr_depth : 0))
          continue;
      } else if (noisy && depth <= SEE_MAX_DEPTH && ss->score[index] < MODERN_GOOD_CAPTURE &&
                 see_value(m, board) < -SEE_CAPTURE_MARGIN * depth) {
        // A capture that loses too much in the exchange is skipped (m1, +304).
        continue;
      }
    }

    // Check extension: a check is searched one ply deeper.
    int extension = m == tt_move ? singular_extension : 0;
    if (gives_check && extension == 0) extension = 1;
    int new_depth = depth - 1 + extension;

    ss->move = m;
    ss->piece_to = modern_piece_to(m, board);
    play(board, m, undo);
    tt_prefetch(tt_, board.hash);
    int v;
    // Late-move reductions: from the table, less for checks, the PV and good
    // history, more at expected cut nodes (base, m0) and without improving (m2, +23).
    if (depth >= 2 && move_count > 1 + (pv_node ? 1 : 0) && (!noisy || cut_node)) {
      int r = st.reduction[depth < 63 ? depth : 63][move_count < 63 ? move_count : 63];
      if (pv_node) --r;
      if (cut_node) r += 2;
      if (!improving) ++r;
      if (gives_check) --r;
      if (!noisy) r -= stat / 8192;
      int d = new_depth - r;
      if (d > new_depth) d = new_depth;
      if (d < 1) d = 1;
      v = -modern_search(board, -alpha - 1, -alpha, d, height + 1, child_pv, true);
      if (v > alpha && d < new_depth)
        v = -modern_search(board, -alpha - 1, -alpha, new_depth, height + 1, child_pv, !cut_node);
    } else if (!pv_node || move_count > 1) {
      v = -modern_search(board, -alpha - 1, -alpha, new_depth, height + 1, child_pv, !cut_node);
    } else {
      v = alpha + 1;  // the first PV move: straight to the full window
    }
    if (pv_node && (move_count == 1 || v > alpha))
      v = -modern_search(board, -beta, -alpha, new_depth, height + 1, child_pv, false);
    take_back(board, m, undo);

    if (v > best) {
      best = v;
      if (v > alpha) {
        best_move = m;
        if (pv_node) pv_join(pv, m, child_pv);
        if (v >= beta) break;
        alpha = v;
      }
    }
    if (m != best_move) {
      if (noisy) {
        if (f.capture_count < MODERN_CAPTURES_KEPT) f.captures[f.capture_count++] = m;
      } else if (f.quiet_count < MODERN_QUIETS_KEPT) {
        f.quiets[f.quiet_count++] = m;
      }
    }
  }

  // Only the excluded move: the singular test fails low.
  if (move_count == 0) return alpha;

  if (best >= beta) {
    if (!move_is_noisy(best_move, board)) modern_update_quiets(st, ss, best_move, board, depth);
    modern_update_captures(st, ss, best_move, board, depth);
  }

  if (excluded == MOVE_NONE)
    tt_store(tt_, tt_claimed_, board.hash, best_move, depth,
             best > old_alpha ? value_to_tt(best, height) : -VALUE_INF,
             best < beta ? value_to_tt(best, height) : VALUE_INF);
  return best;
}
