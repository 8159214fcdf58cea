/*
 * Checks the text lines a search sends to its host and the root state that changes along with
 * them. A recording host turns each reported line into text, while the tests call the reporting
 * functions directly instead of running a search. They therefore set the progress, timer and root
 * fields by hand before each call. Moves are read and written against one shared board, which
 * stays at the starting position.
 */
#include "search/output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/fen.h"
#include "search_fixture.h"

namespace {

// Keeps what the search reports, its moves written as on board.
class RecordingHost : public SearchHost {
 public:
  explicit RecordingHost(const Board& board) : board_(board) {}
  void report_line(const BestLine& line, const SearchProgress& progress) override {
    char text[BEST_LINE_TEXT_SIZE];
    best_line_text(text, line, progress, board_);
    lines.push_back(text);
  }
  void report_info(const char* text) override { lines.push_back(text); }
  std::vector<std::string> lines;

 private:
  // Held by reference, so the board must outlive the host, and lines are written against whatever
  // position it holds at that moment.
  const Board& board_;
};

class OutputTest : public SearchFixture {
 protected:
  void SetUp() override {
    tt_alloc(table, 4);
    search = std::make_unique<Search>(table, recorder);
    search->prepare(SearchParams{});
    board_from_fen(board, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  }
  // Builds a line whose moves are all parsed on the unchanged board, without playing the earlier
  // ones. MOVE_NONE closes the list, so an empty one yields a line without a move.
  BestLine line_of(int value, int bound, int depth, std::initializer_list<const char*> pv) {
    BestLine line{};
    line.value = value;
    line.bound = bound;
    line.depth = depth;
    int n = 0;
    for (const char* text : pv) line.pv[n++] = move_parse(text, board);
    line.pv[n] = MOVE_NONE;
    line.move = line.pv[0];
    return line;
  }
  Board board;
  RecordingHost recorder{board};
};

TEST_F(OutputTest, BestLineFormats) {
  // Mate scores count plies from 30000 and are shown in full moves, negative for the side being
  // mated: 29997 is 3 plies away, so mate 2, and -29998 is 2 plies away, so mate -1.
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
  SearchProgress progress{};
  progress.max_height = 3;
  progress.time = 1.5;
  progress.nodes = 77;
  for (const Case& c : cases) {
    char text[BEST_LINE_TEXT_SIZE];
    best_line_text(text, line_of(c.value, c.bound, 5, {"e2e4", "e7e5"}), progress, board);
    EXPECT_STREQ(text, c.line);
  }
}

TEST_F(OutputTest, AFallingScoreMarksTheIteration) {
  struct Case {
    int depth, last_value, value;
    bool bad_1;
  } cases[] = {
      {2, 100, 50, true},     // 50 below: falling
      {2, 100, 51, false},    // 49 below: not
      {1, 100, -500, false},  // the first iteration has nothing to fall from
  };
  // The moves that follow the best one; here just the end mark.
  const Move tail[] = {MOVE_NONE};
  for (const Case& c : cases) {
    RootState& root = search->root;
    root.last_value = c.last_value;
    // Starting from the opposite of the expected value proves that the flag was really written,
    // and at depth 1 that it was left alone. The two flags below start true because a falling
    // score has to clear them.
    root.bad_1 = !c.bad_1;
    root.easy = true;
    root.ready_to_stop = true;
    search->new_best_line(move_parse("e2e4", board), c.value, BOUND_EXACT, c.depth, tail);
    EXPECT_EQ(search->best_line.value, c.value);
    ASSERT_FALSE(recorder.lines.empty());
    EXPECT_EQ(recorder.lines.back().rfind("info depth " + std::to_string(c.depth), 0), 0u);
    if (c.depth == 1) {
      EXPECT_EQ(root.bad_1, !c.bad_1);  // untouched
      continue;
    }
    EXPECT_EQ(root.bad_1, c.bad_1) << c.value;
    EXPECT_EQ(root.easy, !c.bad_1);
    EXPECT_EQ(root.ready_to_stop, !c.bad_1);
  }
}

TEST_F(OutputTest, TimerLoadAndCurrentMoveLine) {
  SearchProgress& progress = search->progress;
  EXPECT_EQ(timer_elapsed_real(progress.timer), 0.0);
  EXPECT_EQ(timer_cpu_load(progress.timer), 0.0);  // not running: no load
  timer_start(progress.timer);
  EXPECT_LE(timer_cpu_load(progress.timer), 1.0);

  // Before one second of search, no "info currmove" and no statistics line.
  search->root.move = move_parse("e2e4", board);
  search->report_current_move();
  search->report_progress();
  EXPECT_TRUE(recorder.lines.empty());
  // Moving the start back makes two seconds appear to have passed without sleeping.
  progress.timer.start_real -= 2.0;  // two seconds later
  search->report_current_move();
  search->report_progress();
  search->report_progress();  // at most one statistics pair per second
  const auto& lines = recorder.lines;
  // One line for the current move and two from the first progress report; the second report falls
  // within the same second and adds none.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "info currmove e2e4 currmovenumber 1");
  // Only the beginning is compared, since the remaining digits depend on the real clock.
  EXPECT_EQ(lines[1].rfind("info time 2", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2], "info hashfull 0");
}

}  // namespace
