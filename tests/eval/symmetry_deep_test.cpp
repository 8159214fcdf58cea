// The colour-mirror check over every position three plies from each seed
// position: a few hundred thousand positions, for the deep run.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "board/makemove.h"
#include "board/movegen.h"
#include "eval_fixture.h"

namespace {

int failures = 0;

void check(const Board& b) {
  const Board m = board_mirrored(b);
  if (evaluate(b, eval_context()) == evaluate(m, eval_context())) return;
  if (++failures <= 10) {
    char fen[FEN_BUFFER_SIZE];
    fen_write(b, fen, sizeof fen);
    ADD_FAILURE() << "evaluation not mirrored at " << fen;
  }
}

void walk(Board& b, int depth) {
  check(b);
  if (depth == 0) return;
  MoveList list;
  gen_legal(list, b);
  for (int i = 0; i < list.size; ++i) {
    UndoRecord undo;
    play_move(b, list.move[i], undo);
    walk(b, depth - 1);
    take_back_move(b, list.move[i], undo);
  }
}

TEST(EvalSymmetryDeep, ThreePlyTreesMirror) {
  eval_test_init();
  std::ifstream in(ZEMRAK_TEST_DATA "/positions.epd");
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    Board b = board_of(line);
    walk(b, 3);
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
