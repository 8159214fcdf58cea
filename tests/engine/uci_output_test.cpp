#include "engine/uci_output.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "runtime/test_backend.h"
#include "support/test_board.h"

namespace {

const char* const START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

BestLine line_of(const Board& board, int value, int bound, std::initializer_list<const char*> pv) {
  BestLine line{};
  line.value = value;
  line.bound = bound;
  line.depth = 5;
  int n = 0;
  for (const char* text : pv) line.pv[n++] = move_parse(text, board);
  line.pv[n] = MOVE_NONE;
  line.move = line.pv[0];
  return line;
}

TEST(UciOutput, BestLineFormats) {
  struct Case {
    int value, bound;
    const char* line;
  } cases[] = {
      {31, BOUND_EXACT, "info depth 5 seldepth 3 score cp 31 time 1500 nodes 77 pv e2e4 e7e5"},
      {-40, BOUND_UPPER,
       "info depth 5 seldepth 3 score cp -40 upperbound time 1500 nodes 77 pv e2e4 e7e5"},
      {29997, BOUND_LOWER,
       "info depth 5 seldepth 3 score mate 2 lowerbound time 1500 nodes 77 pv e2e4 e7e5"},
      {-29998, BOUND_EXACT,
       "info depth 5 seldepth 3 score mate -1 time 1500 nodes 77 pv e2e4 e7e5"},
  };
  const Board board = board_of(START);
  SearchProgress progress{};
  progress.max_height = 3;
  progress.time = 1.5;
  progress.nodes = 77;
  for (const Case& c : cases) {
    char text[BEST_LINE_TEXT_SIZE];
    best_line_text(text, line_of(board, c.value, c.bound, {"e2e4", "e7e5"}), progress, board);
    EXPECT_STREQ(text, c.line);
  }
}

// Each event's line, as GUIs read them.
TEST(UciOutput, EventLines) {
  const Board board = board_of(START);
  const Move e4 = move_parse("e2e4", board), e5 = move_parse("e7e5", board);
  SearchProgress progress{};
  progress.max_height = 7;
  progress.time = 2.5;
  progress.nodes = 123456;
  progress.speed = 49382.4;
  TestBackend backend;
  BackendScope scope(backend);
  send_iteration_start(4);
  send_iteration_end(4, progress);
  send_current_move(e4, 3, board);
  send_statistics({2.5, 123456, 49382.4, 0.9876, 12.0});
  send_best_move(e4, e5, board);
  send_best_move(e4, MOVE_NONE, board);
  send_best_move(MOVE_NONE, MOVE_NONE, board);
  EXPECT_EQ(backend.output(),
            "info depth 4\n"
            "info depth 4 seldepth 7 time 2500 nodes 123456 nps 49382\n"
            "info currmove e2e4 currmovenumber 3\n"
            "info time 2500 nodes 123456 nps 49382 cpuload 988\n"
            "info hashfull 12\n"
            "bestmove e2e4 ponder e7e5\n"
            "bestmove e2e4\n"
            "bestmove (none)\n");
}

}  // namespace
