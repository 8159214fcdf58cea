// Move ordering: the staged move picker, killers and the history tables.
#pragma once

#include <cstdint>

#include "board/attacks.h"
#include "board/board.h"
#include "board/move.h"
#include "board/movegen.h"
#include "search/score.h"

inline constexpr int HISTORY_SIZE = 768;  // 12 kinds of men x 64 destinations
inline constexpr int HISTORY_MAX = 16384;

// What one search learns about quiet moves: two killers per height, the
// history score and the hit and try counts of each man and destination.
struct OrderingTables {
  Move killer[HEIGHT_MAX][2];
  std::uint16_t history[HISTORY_SIZE];
  std::uint16_t hist_hit[HISTORY_SIZE];
  std::uint16_t hist_tot[HISTORY_SIZE];
};

// Stage codes of the picker.
enum PickStage : int {
  STAGE_EVASION = 1,
  STAGE_TRANS = 2,
  STAGE_GOOD_CAPTURE = 3,
  STAGE_BAD_CAPTURE = 4,
  STAGE_KILLER = 5,
  STAGE_QUIET = 6,
  STAGE_QS_EVASION = 7,
  STAGE_QS_CAPTURE = 8,
  STAGE_QS_CHECK = 9,
  STAGE_END = 10,
};

struct MovePicker {
  const OrderingTables* tables;
  Move trans_move;
  Move killer_1;
  Move killer_2;
  int stage_pos;
  int mode;
  int index;
  int value;
  Board* board;
  const CheckInfo* check_info;
  MoveList list;
  MoveList bad;
};

void ordering_reset(OrderingTables& tables);

void picker_init(MovePicker& picker, const OrderingTables& tables, Board& board,
                 const CheckInfo& check_info, int height, Move trans_move);
Move picker_next(MovePicker& picker);
void picker_init_qs(MovePicker& picker, Board& board, const CheckInfo& check_info,
                    bool with_checks);
Move picker_next_qs(MovePicker& picker);

int order_value(const OrderingTables& tables, Move move, const Board& board, int height,
                Move trans_move);
int capture_order_value(Move move, const Board& board);
int mvv_lva(Move move, const Board& board);
int quiet_value(const OrderingTables& tables, Move move, const Board& board);
bool is_good_capture(Move move, const Board& board);
int history_index(Move move, const Board& board);
int history_rate(const OrderingTables& tables, Move move, const Board& board);

void note_good_move(OrderingTables& tables, Move move, const Board& board, int depth, int height);
void history_success(OrderingTables& tables, Move move, const Board& board);
void history_failure(OrderingTables& tables, Move move, const Board& board);

void order_list(const OrderingTables& tables, MoveList& list, const Board& board, int height,
                Move trans_move);
void order_quiet_list(const OrderingTables& tables, MoveList& list, const Board& board);
void order_capture_list(MoveList& list, const Board& board);
void order_evasion_list_qs(MoveList& list, const Board& board);
