// Several threads on one search: run here and, in CI, under ThreadSanitizer,
// which reports any access to shared state (the table, the team's records)
// that is not atomic.
#include <dirent.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "board/fen.h"
#include "board/movegen.h"
#include "eval/startup.h"
#include "runtime/worker_thread.h"
#include "search/limits.h"
#include "search/threads.h"
#include "search/tt.h"

namespace {

constexpr const char* MIDDLEGAME =
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

// Stops the search at its n-th poll; the lines it hears carry the team's nodes.
class StoppingHost : public SearchHost {
 public:
  explicit StoppingHost(int stop_at) : stop_at_(stop_at) {}
  void report_line(const BestLine&, const SearchProgress& progress) override {
    last_line_nodes = progress.nodes;
  }
  SearchPoll poll() override {
    SearchPoll answer;
    answer.stop = ++polls >= stop_at_;
    return answer;
  }
  int polls = 0;
  std::int64_t last_line_nodes = 0;

 private:
  int stop_at_;
};

// Threads of this process, as the system lists them.
int process_threads() {
  DIR* dir = opendir("/proc/self/task");
  if (dir == nullptr) return -1;
  int n = 0;
  while (const dirent* entry = readdir(dir)) n += entry->d_name[0] != '.';
  closedir(dir);
  return n;
}

// Counts the process's threads while the search runs.
class ThreadCountingHost : public SearchHost {
 public:
  SearchPoll poll() override {
    seen = process_threads();
    return {};
  }
  int seen = 0;
};

class ThreadsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fixed_tables_init(); }
  void SetUp() override { tt_alloc(table, 4); }
  void TearDown() override {
    threads.reset();
    tt_free(table);
  }

  SearchResult search(SearchHost& host, int count, const SearchLimits& limits, int multipv = 1,
                      const SearchParams& params = {}) {
    threads = std::make_unique<SearchThreads>(table, host);
    threads->set_count(count);
    board_from_fen(board, MIDDLEGAME);
    gen_legal(moves, board);
    return threads->run({board, moves, limits, params, MOVE_NONE, false, multipv});
  }

  TranspositionTable table{};
  std::unique_ptr<SearchThreads> threads;
  Board board;
  MoveList moves;
};

TEST_F(ThreadsTest, FourThreadsSearchTogetherAndCountEveryNode) {
  SearchHost silent;
  const SearchResult r = search(silent, 4, fixed_limits(7, 0.0));
  ASSERT_EQ(threads->count(), 4);
  EXPECT_TRUE(list_contains(moves, r.move));
  EXPECT_EQ(r.depth, 7);
  std::int64_t sum = threads->main().progress.nodes;
  for (int i = 1; i < 4; ++i) {
    EXPECT_GT(threads->helper(i).progress.nodes, 0) << "helper " << i;
    sum += threads->helper(i).progress.nodes;
  }
  EXPECT_EQ(r.nodes, sum);

  // Another count between searches, and the searches go on.
  threads->set_count(2);
  EXPECT_EQ(threads->count(), 2);
  const SearchResult again =
      threads->run({board, moves, fixed_limits(5, 0.0), SearchParams{}, MOVE_NONE, false, 3});
  EXPECT_TRUE(list_contains(moves, again.move));
  EXPECT_EQ(again.line_count, 3);
}

TEST_F(ThreadsTest, TheModernSearchRunsOnEveryThread) {
  SearchHost silent;
  SearchParams modern;
  modern.modern = true;
  const SearchResult r = search(silent, 4, fixed_limits(10, 0.0), 1, modern);
  EXPECT_TRUE(list_contains(moves, r.move));
  EXPECT_EQ(r.depth, 10);
  for (int i = 1; i < 4; ++i) EXPECT_GT(threads->helper(i).progress.nodes, 0) << "helper " << i;

  SearchLimits limits;
  limits.node_limited = true;
  limits.node_limit = 50000;
  const SearchResult limited = search(silent, 4, limits, 2, modern);
  EXPECT_GE(limited.nodes, 50000);
  EXPECT_LE(limited.nodes, 50000 + 4 * 64);
  EXPECT_EQ(limited.line_count, 2);
}

TEST_F(ThreadsTest, AStopEndsEveryThread) {
  StoppingHost host(30);
  SearchLimits infinite;
  infinite.infinite = true;
  const SearchResult r = search(host, 4, infinite);
  EXPECT_EQ(host.polls, 30);
  EXPECT_FALSE(r.quit);
  EXPECT_TRUE(list_contains(moves, r.move));
  // The main search alone polled 30 times; the others added their nodes.
  EXPECT_GT(r.nodes, threads->main().progress.nodes);
  EXPECT_GE(r.nodes, host.last_line_nodes);
}

// A node limit is the team's: all threads together stay within it, but for
// the root nodes each counts without a check.
TEST_F(ThreadsTest, ANodeLimitIsSharedByEveryThread) {
  SearchHost silent;
  SearchLimits limits;
  limits.node_limited = true;
  limits.node_limit = 50000;
  const SearchResult r = search(silent, 4, limits);
  EXPECT_GE(r.nodes, 50000);
  EXPECT_LE(r.nodes, 50000 + 4 * 64);
  for (int i = 1; i < 4; ++i) EXPECT_GT(threads->helper(i).progress.nodes, 0) << i;
}

// One thread means no thread besides the caller's, also during a search; a
// new count replaces the helpers between searches.
TEST_F(ThreadsTest, TheHelpersAreTheThreadsAskedFor) {
  // ThreadSanitizer starts a thread of its own with the first new thread.
  { const WorkerThread first; }
  const int alone = process_threads();
  ThreadCountingHost host;
  search(host, 1, fixed_limits(6, 0.0));
  EXPECT_EQ(host.seen, alone);
  struct Step {
    int asked, count;
  } steps[] = {{3, 3}, {0, 1}, {5, 5}, {THREADS_MAX + 10, THREADS_MAX}, {2, 2}, {1, 1}};
  for (const Step& step : steps) {
    threads->set_count(step.asked);
    EXPECT_EQ(threads->count(), step.count);
    EXPECT_EQ(process_threads(), alone + step.count - 1) << step.asked;
  }
  host.seen = 0;
  threads->run({board, moves, fixed_limits(6, 0.0), SearchParams{}});
  EXPECT_EQ(host.seen, alone);
}

}  // namespace
