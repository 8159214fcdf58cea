// Set-up shared by the evaluation tests: start-up tables, weights, boards
// from FEN, colour-mirrored copies and random playouts.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

#include "board/board.h"
#include "board/fen.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/values.h"
#include "eval/context.h"
#include "eval/eval.h"
#include "eval/material.h"
#include "eval/pawn.h"
#include "eval/startup.h"

// The evaluation tests' caches, as a search owns them.
inline EvalContext& eval_context() {
  static EvalContext context;
  return context;
}

// Tables and weights as the engine sets them up, with fresh (cold) material
// and pawn tables.
inline void eval_test_init(const EvalWeights& w = {}) {
  fixed_tables_init();
  eval_context().set_scales(eval_scales(w));
}

// Summed over eval_context()'s piece-square table, as its weights shape it.
inline Board board_of(const std::string& fen) {
  Board b;
  board_from_fen(b, fen.c_str());
  eval_context().claim(b);
  return b;
}

inline std::string fen_of(const Board& b) {
  char text[FEN_BUFFER_SIZE];
  fen_write(b, text, sizeof text);
  return text;
}

// The same position with colours exchanged: men mirrored top to bottom,
// rights and en-passant square mirrored, the other side to move.
inline Board board_mirrored(const Board& src) {
  Board m;
  board_reset(m);
  for (Square s = SQUARE_NONE; s < 256; ++s) {
    if (!square_is_on_board(s) || src.cells[s] == CELL_EMPTY) continue;
    const int code = src.cells[s];
    m.cells[s ^ 0xF0] = Piece((code & PAWN_FLAGS) ? code ^ 15 : code ^ 3);
  }
  m.side_to_move = ~src.side_to_move;
  m.castle_rights = ((src.castle_rights & 3) << 2) | (src.castle_rights >> 2);
  m.en_passant = src.en_passant ? Square(src.en_passant ^ 0xF0) : SQUARE_NONE;
  m.halfmove_clock = src.halfmove_clock;
  board_init_list(m);
  eval_context().claim(m);
  return m;
}

// Random playouts (seed, at most plies deep) from the test positions:
// visit(board, fen, ply) sees every child of every position on the way, made
// on board. A fatal failure in visit ends the walk.
template <class Visit>
void for_each_playout_child(unsigned seed, int plies, Visit visit) {
  std::ifstream in(ZEMRAK_TEST_DATA "/positions.epd");
  std::mt19937 rng(seed);
  for (std::string fen; std::getline(in, fen);) {
    if (fen.empty()) continue;
    Board board = board_of(fen);
    for (int ply = 0; ply < plies; ++ply) {
      MoveList list;
      gen_legal(list, board);
      if (list.size == 0) break;
      for (int i = 0; i < list.size; ++i) {
        UndoRecord undo;
        play_move(board, list.move[i], undo);
        visit(board, fen, ply);
        take_back_move(board, list.move[i], undo);
        if (::testing::Test::HasFatalFailure()) return;
      }
      UndoRecord undo;
      play_move(board, list.move[rng() % list.size], undo);
    }
  }
}
