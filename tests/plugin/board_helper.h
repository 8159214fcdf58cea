// The engine's own board module, used by the tests to pick legal moves and
// to compare positions; it runs on the test thread, apart from the plug-in.
#pragma once

#include <string>
#include <vector>

#include "board/board.h"
#include "board/fen.h"
#include "board/key_history.h"
#include "board/makemove.h"
#include "board/move.h"
#include "board/movegen.h"
#include "board/tables_init.h"
#include "engine/protocol.h"
#include "eval/pst.h"
#include "support/test_board.h"

// The game after playing moves from fen.
inline Game game_after(const char* fen, const std::vector<std::string>& moves) {
  test_board_startup();
  Game game;
  board_from_fen(game.board, fen);
  for (const std::string& text : moves) game.play(move_parse(text.c_str(), game.board));
  return game;
}

inline Board board_after(const char* fen, const std::vector<std::string>& moves) {
  return game_after(fen, moves).board;
}

inline std::vector<std::string> legal_moves(Board& board) {
  MoveList list;
  gen_legal(list, board);
  std::vector<std::string> texts;
  for (int i = 0; i < list.size; ++i) {
    char text[8];
    move_to_text(Move(list.move[i]), text, sizeof text);
    texts.push_back(text);
  }
  return texts;
}

inline std::string fen_of(const Board& board) {
  char text[FEN_BUFFER_SIZE];
  fen_write(board, text, sizeof text);
  return text;
}
