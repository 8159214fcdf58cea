#include "search/output.h"

#include <gtest/gtest.h>

#include "board/fen.h"
#include "engine/protocol.h"
#include "runtime/test_backend.h"
#include "search/standalone.h"

namespace {

class OutputTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { search_standalone_init(4); }
  void SetUp() override {
    search_reset();
    timer_reset(search_progress.timer);
    board_from_fen(board, STARTPOS_FEN);
  }
  void set_line(int value, int bound, int depth, std::initializer_list<const char*> pv) {
    best_line.value = value;
    best_line.bound = bound;
    best_line.depth = depth;
    int n = 0;
    Board b = board;
    for (const char* text : pv) best_line.pv[n++] = move_parse(text, b);
    best_line.pv[n] = MOVE_NONE;
    best_line.move = best_line.pv[0];
  }
  Board board;
};

TEST_F(OutputTest, BestLineFormats) {
  struct Case {
    int value, bound;
    const char* line;
  } cases[] = {
      {31, BOUND_EXACT, "info depth 5 seldepth 0 score cp 31 time 0 nodes 0 pv e2e4"},
      {-40, BOUND_UPPER, "info depth 5 seldepth 0 score cp -40 upperbound time 0 nodes 0 pv e2e4"},
      {29997, BOUND_LOWER,
       "info depth 5 seldepth 0 score mate 2 lowerbound time 0 nodes 0 pv e2e4"},
      {-29998, BOUND_EXACT, "info depth 5 seldepth 0 score mate -1 time 0 nodes 0 pv e2e4"},
  };
  for (const Case& c : cases) {
    TestBackend backend;
    BackendScope scope(backend);
    set_line(c.value, c.bound, 5, {"e2e4"});
    report_best_line();
    const auto lines = backend.output_lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], c.line);
  }
}

TEST_F(OutputTest, AFallingScoreMarksTheIteration) {
  TestBackend backend;
  BackendScope scope(backend);
  struct Case {
    int depth, last_value, value;
    bool bad_1;
  } cases[] = {
      {2, 100, 50, true},     // 50 below: falling
      {2, 100, 51, false},    // 49 below: not
      {1, 100, -500, false},  // the first iteration has nothing to fall from
  };
  for (const Case& c : cases) {
    root_state.last_value = c.last_value;
    root_state.bad_1 = !c.bad_1;
    root_state.easy = true;
    root_state.ready_to_stop = true;
    set_line(c.value, BOUND_EXACT, c.depth, {"e2e4"});
    report_best_line();
    if (c.depth == 1) {
      EXPECT_EQ(root_state.bad_1, !c.bad_1);  // untouched
      continue;
    }
    EXPECT_EQ(root_state.bad_1, c.bad_1) << c.value;
    EXPECT_EQ(root_state.easy, !c.bad_1);
    EXPECT_EQ(root_state.ready_to_stop, !c.bad_1);
  }
}

TEST_F(OutputTest, TimerLoadAndCurrentMoveLine) {
  EXPECT_EQ(timer_elapsed_real(search_progress.timer), 0.0);
  EXPECT_EQ(timer_cpu_load(search_progress.timer), 0.0);  // not running: no load
  timer_start(search_progress.timer);
  EXPECT_LE(timer_cpu_load(search_progress.timer), 1.0);

  // Before one second of search, no "info currmove" and no statistics line.
  TestBackend backend;
  BackendScope scope(backend);
  root_state.move = move_parse("e2e4", board);
  report_current_move();
  report_progress();
  EXPECT_TRUE(backend.output_lines().empty());
  search_progress.timer.start_real -= 2.0;  // two seconds later
  report_current_move();
  report_progress();
  report_progress();  // at most one statistics pair per second
  const auto lines = backend.output_lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "info currmove e2e4 currmovenumber 1");
  EXPECT_EQ(lines[1].rfind("info time 2", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind("info hashfull ", 0), 0u);
}

}  // namespace
