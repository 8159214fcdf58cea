// The board module as tests use it: its start-up tables, and boards from FEN
// whose running sums read the described piece-square table at the default
// weights (so that make and unmake keep real sums, not zeros).
#pragma once

#include "board/board.h"
#include "board/fen.h"
#include "board/tables_init.h"
#include "eval/pst.h"

inline void test_board_startup() {
  static const bool done = [] {
    board_tables_init();
    return true;
  }();
  (void)done;
}

inline const PieceSquareTable& test_pst() {
  static const PieceSquareTable table = [] {
    PieceSquareTable t;
    pst_build(t, EvalScales{});
    return t;
  }();
  return table;
}

inline Board board_of(const char* fen, bool chess960 = false) {
  test_board_startup();
  Board board;
  board_from_fen(board, fen, chess960);
  board_use_pst(board, test_pst());
  return board;
}
