#include "search/ordering.h"

#include <cstring>

#include "board/legality.h"
#include "board/quietchecks.h"
#include "board/see.h"
#include "search/score.h"

namespace {

// The stage sequences, each ended by STAGE_END, at fixed start positions. The
// table is constant, so there is nothing to rebuild at a search start.
constexpr int SEQ_FULL = 0;
constexpr int SEQ_FULL_CHECK = 6;
constexpr int SEQ_QS_CHECK = 8;
constexpr int SEQ_QS_WITH_CHECKS = 10;
constexpr int SEQ_QS = 13;
constexpr int STAGE_SEQUENCE[15] = {
    STAGE_TRANS,      STAGE_GOOD_CAPTURE, STAGE_KILLER, STAGE_QUIET,      STAGE_BAD_CAPTURE,
    STAGE_END,        STAGE_EVASION,      STAGE_END,    STAGE_QS_EVASION, STAGE_END,
    STAGE_QS_CAPTURE, STAGE_QS_CHECK,     STAGE_END,    STAGE_QS_CAPTURE, STAGE_END,
};

constexpr int VALUE_PLAIN = 16384;  // value of every handed-out move but quiet ones

// The ordering bands of order_value, from the top: the table move, good
// captures (mvv_lva, -5..29, lifted by 4000), the first and second killer,
// quiet moves (history 0..16383 less 24000: below the killers), bad captures
// (lowered by 28000: below every quiet move). All fit the list's 16-bit values.
constexpr int TRANS_MOVE_VALUE = 32766;
constexpr int KILLER_1_VALUE = 4;
constexpr int KILLER_2_VALUE = 3;
constexpr int QUIET_BASE = 24000;
constexpr int GOOD_CAPTURE_BONUS = 4000;
constexpr int BAD_CAPTURE_MALUS = 28000;

void halve(std::uint16_t& a) { a = static_cast<std::uint16_t>((a + 1) / 2); }

}  // namespace

void ordering_reset(OrderingTables& tables) {
  for (auto& k : tables.killer) k[0] = k[1] = MOVE_NONE;
  std::memset(tables.history, 0, sizeof tables.history);
  for (int i = 0; i < HISTORY_SIZE; ++i) tables.hist_hit[i] = tables.hist_tot[i] = 1;
}

// --- Move scores -------------------------------------------------------------

int history_index(Move move, const Board& board) {
  return PIECE_TO_12[board.cells[move.from()]] * 64 + move.to64();
}

int history_rate(const OrderingTables& tables, Move move, const Board& board) {
  const int i = history_index(move, board);
  return tables.hist_hit[i] * VALUE_PLAIN / tables.hist_tot[i];
}

int mvv_lva(Move move, const Board& board) {
  if (move.kind() == MOVE_EN_PASSANT) return 5;
  const Piece victim = board.cells[move.to()].piece();
  if (victim != CELL_EMPTY)
    return PIECE_ORDER[victim] * 6 - PIECE_ORDER[board.cells[move.from()]] + 5;
  return PIECE_ORDER[move_promotion_piece(move)] - 5;
}

bool is_good_capture(Move move, const Board& board) {
  if (move.kind() == MOVE_EN_PASSANT) return true;
  if (move_underpromotes(move)) return false;
  const Piece victim = board.cells[move.to()].piece();
  if (victim != CELL_EMPTY) {
    if (move.kind() == MOVE_PROMOTE) return true;
    if (PIECE_VALUE[victim] >= PIECE_VALUE[board.cells[move.from()]]) return true;
  }
  return see_not_losing(move, board);
}

int capture_order_value(Move move, const Board& board) {
  const int v = mvv_lva(move, board);
  return is_good_capture(move, board) ? v + GOOD_CAPTURE_BONUS : v - BAD_CAPTURE_MALUS;
}

int quiet_value(const OrderingTables& tables, Move move, const Board& board) {
  return tables.history[history_index(move, board)] - QUIET_BASE;
}

int order_value(const OrderingTables& tables, Move move, const Board& board, int height,
                Move trans_move) {
  if (move == trans_move) return TRANS_MOVE_VALUE;
  if (move_is_noisy(move, board)) return capture_order_value(move, board);
  if (move == tables.killer[height][0]) return KILLER_1_VALUE;
  if (move == tables.killer[height][1]) return KILLER_2_VALUE;
  return quiet_value(tables, move, board);
}

void order_list(const OrderingTables& tables, MoveList& list, const Board& board, int height,
                Move trans_move) {
  if (list.size < 2) return;
  for (int i = 0; i < list.size; ++i)
    list.value[i] =
        static_cast<std::int16_t>(order_value(tables, list.move[i], board, height, trans_move));
}

void order_quiet_list(const OrderingTables& tables, MoveList& list, const Board& board) {
  if (list.size < 2) return;
  for (int i = 0; i < list.size; ++i)
    list.value[i] = static_cast<std::int16_t>(quiet_value(tables, list.move[i], board));
}

void order_capture_list(MoveList& list, const Board& board) {
  if (list.size < 2) return;
  for (int i = 0; i < list.size; ++i)
    list.value[i] = static_cast<std::int16_t>(mvv_lva(list.move[i], board));
}

void order_evasion_list_qs(MoveList& list, const Board& board) {
  if (list.size < 2) return;
  for (int i = 0; i < list.size; ++i) {
    const Move m = list.move[i];
    list.value[i] =
        static_cast<std::int16_t>(move_is_noisy(m, board) ? mvv_lva(m, board) : -QUIET_BASE);
  }
}

// --- Killers and history -----------------------------------------------------

void note_good_move(OrderingTables& tables, Move move, const Board& board, int depth, int height) {
  if (move_is_noisy(move, board)) return;
  Move* killer = tables.killer[height];
  if (move != killer[0]) {
    killer[1] = killer[0];
    killer[0] = move;
  }
  std::uint16_t& h = tables.history[history_index(move, board)];
  h = static_cast<std::uint16_t>(h + depth * depth);
  if (h >= HISTORY_MAX)
    for (std::uint16_t& e : tables.history) halve(e);
}

void history_success(OrderingTables& tables, Move move, const Board& board) {
  if (move_is_noisy(move, board)) return;
  const int i = history_index(move, board);
  ++tables.hist_hit[i];
  if (++tables.hist_tot[i] >= HISTORY_MAX) {
    halve(tables.hist_hit[i]);
    halve(tables.hist_tot[i]);
  }
}

void history_failure(OrderingTables& tables, Move move, const Board& board) {
  if (move_is_noisy(move, board)) return;
  const int i = history_index(move, board);
  if (++tables.hist_tot[i] >= HISTORY_MAX) {
    halve(tables.hist_hit[i]);
    halve(tables.hist_tot[i]);
  }
}

// --- The pickers -------------------------------------------------------------

void picker_init(MovePicker& picker, const OrderingTables& tables, Board& board,
                 const CheckInfo& check_info, int height, Move trans_move) {
  picker.tables = &tables;
  picker.trans_move = trans_move;
  picker.killer_1 = tables.killer[height][0];
  picker.killer_2 = tables.killer[height][1];
  picker.board = &board;
  picker.check_info = &check_info;
  picker.index = 0;
  picker.value = VALUE_PLAIN;
  if (check_info.count > 0) {
    gen_evasions_legal(picker.list, board, check_info);
    order_list(tables, picker.list, board, height, trans_move);
    list_sort(picker.list);
    picker.mode = STAGE_EVASION;
    picker.stage_pos = SEQ_FULL_CHECK + 1;
  } else {
    picker.list.size = 0;
    picker.mode = STAGE_END;
    picker.stage_pos = SEQ_FULL;
  }
}

Move picker_next(MovePicker& picker) {
  Board& board = *picker.board;
  MoveList& list = picker.list;
  for (;;) {
    while (picker.index < list.size) {
      const Move m = list.move[picker.index++];
      picker.value = VALUE_PLAIN;
      switch (picker.mode) {
        case STAGE_EVASION:
          return m;
        case STAGE_TRANS:
          if (is_pseudo_move(m, board) && is_legal_given_pseudo(m, board)) return m;
          break;
        case STAGE_GOOD_CAPTURE:
          if (m == picker.trans_move) break;
          if (!is_good_capture(m, board)) {
            picker.bad.move[picker.bad.size] = m;
            picker.bad.value[picker.bad.size++] = 0;
            break;
          }
          if (is_legal_given_pseudo(m, board)) return m;
          break;
        case STAGE_BAD_CAPTURE:
          if (is_legal_given_pseudo(m, board)) return m;
          break;
        case STAGE_KILLER:
          if (m == picker.trans_move || !is_pseudo_quiet(m, board)) break;
          if (is_legal_given_pseudo(m, board)) return m;
          break;
        case STAGE_QUIET:
          if (m == picker.trans_move || m == picker.killer_1 || m == picker.killer_2) break;
          if (is_legal_given_pseudo(m, board)) {
            picker.value = history_rate(*picker.tables, m, board);
            return m;
          }
          break;
        default:
          break;
      }
    }

    const int stage = STAGE_SEQUENCE[picker.stage_pos++];
    picker.index = 0;
    picker.mode = stage;
    switch (stage) {
      case STAGE_TRANS:
        list.size = 0;
        if (picker.trans_move != MOVE_NONE) list.move[list.size++] = picker.trans_move;
        break;
      case STAGE_GOOD_CAPTURE:
        gen_noisy(list, board);
        order_capture_list(list, board);
        list_sort(list);
        picker.bad.size = 0;
        break;
      case STAGE_BAD_CAPTURE:
        list_copy(list, picker.bad);
        break;
      case STAGE_KILLER:
        list.size = 0;
        if (picker.killer_1 != MOVE_NONE) list.move[list.size++] = picker.killer_1;
        if (picker.killer_2 != MOVE_NONE) list.move[list.size++] = picker.killer_2;
        break;
      case STAGE_QUIET:
        gen_quiets(list, board);
        order_quiet_list(*picker.tables, list, board);
        list_sort(list);
        break;
      default:
        --picker.stage_pos;  // stay at the end
        return MOVE_NONE;
    }
  }
}

void picker_init_qs(MovePicker& picker, Board& board, const CheckInfo& check_info,
                    bool with_checks) {
  picker.board = &board;
  picker.check_info = &check_info;
  picker.list.size = 0;
  picker.index = 0;
  picker.mode = STAGE_END;
  picker.value = VALUE_PLAIN;
  picker.stage_pos = check_info.count > 0 ? SEQ_QS_CHECK
                     : with_checks        ? SEQ_QS_WITH_CHECKS
                                          : SEQ_QS;
}

Move picker_next_qs(MovePicker& picker) {
  Board& board = *picker.board;
  MoveList& list = picker.list;
  for (;;) {
    while (picker.index < list.size) {
      const Move m = list.move[picker.index++];
      switch (picker.mode) {
        case STAGE_QS_EVASION:
          if (is_legal_given_pseudo(m, board)) return m;
          break;
        case STAGE_QS_CAPTURE:
          if (is_good_capture(m, board) && is_legal_given_pseudo(m, board)) return m;
          break;
        case STAGE_QS_CHECK:
          if (see_not_losing(m, board) && is_legal_given_pseudo(m, board)) return m;
          break;
        default:
          break;
      }
    }

    const int stage = STAGE_SEQUENCE[picker.stage_pos++];
    picker.index = 0;
    picker.mode = stage;
    switch (stage) {
      case STAGE_QS_EVASION:
        gen_evasions_pseudo(list, board, *picker.check_info);
        order_evasion_list_qs(list, board);
        list_sort(list);
        break;
      case STAGE_QS_CAPTURE:
        gen_noisy(list, board);
        order_capture_list(list, board);
        list_sort(list);
        break;
      case STAGE_QS_CHECK:
        gen_checking_quiets(list, board);
        break;
      default:
        --picker.stage_pos;
        return MOVE_NONE;
    }
  }
}
