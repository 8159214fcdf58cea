// The search's reports to its host: when they come and what they carry.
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
  void report_line(const BestLine& line, const SearchProgress&) override {
    lines.push_back("line " + std::to_string(line.depth));
  }
  void report_current_move(Move move, int number) override {
    char text[8];
    move_to_text(move, board_, text, sizeof text);
    lines.push_back("current move " + std::string(text) + " " + std::to_string(number));
  }
  void report_statistics(const SearchStatistics& s) override {
    lines.push_back("statistics after " + std::to_string(int(s.time)) + " s, hash fill " +
                    std::to_string(int(s.hash_fill)));
  }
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

TEST_F(OutputTest, AFallingScoreMarksTheIteration) {
  struct Case {
    int depth, last_value, value;
    bool bad_1;
  } cases[] = {
      {2, 100, 50, true},     // 50 below: falling
      {2, 100, 51, false},    // 49 below: not
      {1, 100, -500, false},  // the first iteration has nothing to fall from
  };
  const Move tail[] = {MOVE_NONE};
  for (const Case& c : cases) {
    RootState& root = search->root;
    root.last_value = c.last_value;
    root.bad_1 = !c.bad_1;
    root.easy = true;
    root.ready_to_stop = true;
    search->new_best_line(move_parse("e2e4", board), c.value, BOUND_EXACT, c.depth, tail);
    EXPECT_EQ(search->best_line.value, c.value);
    ASSERT_FALSE(recorder.lines.empty());
    EXPECT_EQ(recorder.lines.back(), "line " + std::to_string(c.depth));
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

  // Before one second of search, no current move and no statistics.
  search->root.move = move_parse("e2e4", board);
  search->report_current_move();
  search->report_progress();
  EXPECT_TRUE(recorder.lines.empty());
  progress.timer.start_real -= 2.0;  // two seconds later
  search->report_current_move();
  search->report_progress();
  search->report_progress();  // statistics at most once a second
  EXPECT_EQ(recorder.lines,
            (std::vector<std::string>{"current move e2e4 1", "statistics after 2 s, hash fill 0"}));
}

}  // namespace
