// The board module as tests use it: its start-up tables and the default
// piece-square tables, set up once, and boards from FEN.
#pragma once

#include "board/board.h"
#include "board/fen.h"
#include "board/tables_init.h"
#include "eval/pst.h"

inline void test_board_startup() {
  static const bool done = [] {
    board_tables_init();
    pst_build(100, 100, 100);
    return true;
  }();
  (void)done;
}

inline Board board_of(const char* fen, bool chess960 = false) {
  test_board_startup();
  Board board;
  board_from_fen(board, fen, chess960);
  return board;
}
