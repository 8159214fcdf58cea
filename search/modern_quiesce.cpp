// The modern search mode's quiescence search: captures and queen promotions
// (every evasion in check), ordered by victim and capture history, with the
// table probed and written.
#include "board/attacks.h"
#include "board/gamestate.h"
#include "board/legality.h"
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

int Search::modern_quiesce(Board& board, int alpha, int beta, int height, Move* pv) {
  pv[0] = MOVE_NONE;
  node_enter(height);
  const bool pv_node = beta - alpha > 1;
  if (board_draw_by_rule(board, line) || recognize_draw(board, eval.material)) return VALUE_DRAW;
  if (height >= HEIGHT_MAX - 2 || stack_low()) return evaluate(board, eval);

  // The table, at any depth: quiescence stores at depth 0.
  Move tt_move = MOVE_NONE;
  {
    int min_depth, max_depth, min_value, max_value;
    if (tt_probe(tt_, board.hash, tt_move, min_depth, max_depth, min_value, max_value) &&
        !pv_node) {
      if (min_depth >= 0 && value_from_tt(min_value, height) >= beta)
        return value_from_tt(min_value, height);
      if (max_depth >= 0 && value_from_tt(max_value, height) <= alpha)
        return value_from_tt(max_value, height);
    }
  }

  ModernState& st = *modern_;
  ModernFrame* ss = st.frame(height);
  CheckInfo check_info;
  find_checkers(check_info, board);
  const bool in_check = check_info.count > 0;
  ss->in_check = in_check;
  const int old_alpha = alpha;
  int best = -VALUE_INF;
  int stand_pat = VALUE_NONE;
  ModernFrame& f = *ss;

  if (in_check) {
    gen_legal(f.list, board);
    if (f.list.size == 0) return value_mated_in(height);
    modern_score_moves(st, ss, board, tt_move);
  } else {
    stand_pat = evaluate(board, eval);
    if (stand_pat >= beta) return stand_pat;
    if (stand_pat > alpha) alpha = stand_pat;
    best = stand_pat;
    gen_noisy(f.list, board);
    int n = 0;
    for (int i = 0; i < f.list.size; ++i) {
      const Move m = f.list.move[i];
      if (!move_underpromotes(m) && is_legal_given_pseudo(m, board)) f.list.move[n++] = m;
    }
    f.list.size = n;
    modern_score_captures(st, ss, board);
  }

  Move best_move = MOVE_NONE;
  Move child_pv[HEIGHT_MAX];
  UndoRecord undo;
  for (int index = 0;; ++index) {
    const Move m = modern_pick(ss, index);
    if (m == MOVE_NONE) break;
    // Losing captures are not searched out of check (in the base, step m0).
    if (!in_check && !see_not_losing(m, board)) continue;
    ss->move = m;
    ss->piece_to = modern_piece_to(m, board);
    play(board, m, undo);
    eval_cache_prefetch(eval.cache, board.hash);
    const int v = -modern_quiesce(board, -beta, -alpha, height + 1, child_pv);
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
  }

  tt_store(tt_, tt_claimed_, board.hash, best_move, 0,
           best > old_alpha ? value_to_tt(best, height) : -VALUE_INF,
           best < beta ? value_to_tt(best, height) : VALUE_INF);
  return best;
}
