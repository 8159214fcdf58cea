// Quiescence search: captures (and checks in its first plies) until the
// position is quiet, with stand pat and optional delta pruning.
#include "board/attacks.h"
#include "board/gamestate.h"
#include "board/makemove.h"
#include "eval/draw.h"
#include "eval/eval.h"
#include "eval/eval_cache.h"
#include "search/mate_distance.h"
#include "search/ordering.h"
#include "search/score.h"
#include "search/search.h"

bool is_dangerous_capture(Move move, const Board& board) {
  const Square from = move.from();
  const Square to = move.to();
  const Piece mover = board.cells[from].piece();
  const Colour me = colour_of(mover);
  if ((mover & PAWN_FLAGS) && relative_row(to, me) >= RELATIVE_ROW_7) return true;
  const Piece victim = move_captured_piece(move, board);
  if (PIECE_ORDER[victim] == PIECE_ORDER[WHITE_QUEEN]) return true;
  // An enemy pawn on our first two ranks is about to promote.
  if ((victim & PAWN_FLAGS) && relative_row(to, me) <= RELATIVE_ROW_2) return true;
  return false;
}

bool lone_king_stalemated(const Board& board) {
  const Colour me = board.side_to_move;
  if (board.piece_list_len[me] != 1 || board.pawn_list_len[me] != 0) return false;
  const Square k = board.piece_list[me][0];
  if (k != square_at(0, 0) && k != square_at(7, 0) && k != square_at(0, 7) && k != square_at(7, 7))
    return false;
  const Colour opp = ~me;
  for (const int* step = KING_STEPS; *step; ++step) {
    const Square t = k + *step;
    const Piece cell = board.cells[t].piece();
    const bool enterable = cell == CELL_EMPTY || (cell != CELL_EDGE && (cell & (opp + 1)));
    if (enterable && !square_attacked_by(board, t, opp)) return false;
  }
  return true;
}

int Search::quiesce(Board& board, int alpha, int beta, int depth, int height, Move* pv) {
  // Step 1. Count the node.
  pv[0] = MOVE_NONE;
  node_enter(height);

  // Step 2. Draws by rule and dead draws.
  if (board_draw_by_rule(board, line) || recognize_draw(board, eval.material)) return VALUE_DRAW;

  // Step 3. Mate-distance pruning.
  if (int value; mate_distance_prune(board, alpha, beta, height, value)) return value;

  // Step 4. Checks; an evasion ply does not use up a check ply.
  CheckInfo check_info;
  find_checkers(check_info, board);
  const bool in_check = check_info.count > 0;
  if (in_check) ++depth;

  // Step 5. Height limit (and, far beyond any real search, the stack's).
  if (height >= HEIGHT_MAX - 1 || stack_low()) return evaluate(board, eval);

  int best = VALUE_NONE;
  const int old_alpha = alpha;
  int opt = VALUE_INF;

  // Step 6. Stand pat.
  if (!in_check) {
    if (lone_king_stalemated(board)) return VALUE_DRAW;
    const int v = evaluate(board, eval);
    best = v;
    if (v > alpha) {
      alpha = v;
      if (v >= beta) return v;
    }
    if (params.use_delta) opt = v + params.delta_margin;
  }

  // Step 7. The moves.
  MovePicker picker;
  picker_init_qs(picker, board, check_info, depth >= params.qs_check_depth);
  const bool delta_node = params.use_delta && beta == old_alpha + 1 && !in_check;
  Move child_pv[HEIGHT_MAX];
  UndoRecord undo;
  for (Move m = picker_next_qs(picker); m != MOVE_NONE; m = picker_next_qs(picker)) {
    // Step 7a. Delta pruning: a capture that cannot lift the score to alpha.
    if (delta_node && !move_gives_check(m, board) && !is_dangerous_capture(m, board)) {
      const Piece victim = board.cells[m.to()].piece();
      int v = opt + (victim != CELL_EMPTY          ? PIECE_VALUE[victim]
                     : m.kind() == MOVE_EN_PASSANT ? PAWN_VALUE
                                                   : 0);
      if (m.kind() == MOVE_PROMOTE) v += QUEEN_VALUE - PAWN_VALUE;
      if (v <= alpha) {
        if (v > best) {
          best = v;
          pv[0] = MOVE_NONE;
        }
        continue;
      }
    }

    // Step 7b. Search the move.
    play(board, m, undo);
    eval_cache_prefetch(eval.cache, board.hash);
    const int v = -quiesce(board, -beta, -alpha, depth - 1, height + 1, child_pv);
    take_back(board, m, undo);

    if (v > best) {
      best = v;
      pv_join(pv, m, child_pv);
      if (v > alpha) {
        alpha = v;
        if (v >= beta) return best;
      }
    }
  }

  // Step 8. No evasion at all: checkmate.
  if (best == VALUE_NONE) return value_mated_in(height);
  return best;
}
