// One search as its caller sees it: the request, the result, and what passes
// through the host (the lines it hears, the answers of its poll).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "search_fixture.h"

namespace {

// Answers its polls from a script, one entry per poll, then keeps answering
// the last; counts what it hears.
class ScriptedHost : public SearchHost {
 public:
  void report_line(const BestLine& line, const SearchProgress& progress) override {
    lines.push_back(line);
    line_nodes.push_back(progress.nodes);
  }
  void report_iteration_start(int depth) override {
    events.push_back("start " + std::to_string(depth));
  }
  void report_iteration_end(int depth, const SearchProgress&) override {
    events.push_back("end " + std::to_string(depth));
  }
  void report_current_move(Move, int) override { events.push_back("current move"); }
  void report_statistics(const SearchStatistics&) override { events.push_back("statistics"); }
  SearchPoll poll() override {
    const SearchPoll answer =
        script.empty() ? SearchPoll{} : script[polls < script.size() ? polls : script.size() - 1];
    ++polls;
    return answer;
  }

  std::vector<SearchPoll> script;
  std::size_t polls = 0;
  std::vector<BestLine> lines;
  std::vector<std::int64_t> line_nodes;
  std::vector<std::string> events;  // other than the lines
};

class RunTest : public SearchFixture {
 protected:
  void SetUp() override {
    tt_alloc(table, 4);
    search = std::make_unique<Search>(table, scripted);
  }
  SearchResult run(const char* fen, const SearchLimits& limits, Move book_move = MOVE_NONE) {
    board_from_fen(position, fen);
    MoveList moves;
    gen_legal(moves, position);
    return search->run({position, moves, limits, SearchParams{}, book_move});
  }
  static SearchLimits infinite() {
    SearchLimits limits;
    limits.infinite = true;
    return limits;
  }

  ScriptedHost scripted;
  static constexpr const char* MIDDLEGAME =
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
};

// A queen down, White draws by going back to a position of the game: only
// the request's history shows that it stood there before.
TEST_F(RunTest, TheGameHistoryMakesARepetitionADraw) {
  Game game;
  board_from_fen(game.board, "6nk/8/8/8/8/8/q7/6NK w - - 0 1");
  for (const char* m : {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6"})
    game.play(move_parse(m, game.board));
  MoveList moves;
  gen_legal(moves, game.board);
  SearchRequest request{game.board, moves, fixed_limits(4, 0.0), SearchParams{}};
  const SearchResult alone = search->run(request);
  EXPECT_LT(alone.value, -500);
  request.history = &game.history;
  const SearchResult in_game = search->run(request);
  EXPECT_EQ(in_game.value, 0);
  EXPECT_EQ(in_game.move, move_parse("f3g1", game.board));
}

TEST_F(RunTest, ABookMoveIsAnsweredWithOneLineAndNoSearch) {
  const char* start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
  board_from_fen(position, start);
  const Move e4 = move_parse("e2e4", position);
  const int date = table.date;
  const SearchResult r = run(start, SearchLimits{}, e4);
  EXPECT_EQ(r.move, e4);
  EXPECT_EQ(r.value, 1);
  EXPECT_EQ(r.depth, 1);
  EXPECT_EQ(r.nodes, 0);
  EXPECT_EQ(r.ponder, MOVE_NONE);
  ASSERT_EQ(scripted.lines.size(), 1u);
  EXPECT_EQ(scripted.lines[0].bound, BOUND_EXACT);
  EXPECT_EQ(scripted.lines[0].pv[0], e4);
  EXPECT_EQ(scripted.lines[0].pv[1], MOVE_NONE);
  EXPECT_TRUE(scripted.events.empty());
  EXPECT_EQ(scripted.polls, 0u);
  EXPECT_EQ(table.date, date);  // no search: the table keeps its date
}

TEST_F(RunTest, EachIterationReportsItsDepthAndItsStatistics) {
  const SearchResult r = run(MIDDLEGAME, fixed_limits(3, 0.0));
  std::vector<std::string> depth_events;
  for (const std::string& event : scripted.events)
    if (event.rfind("start ", 0) == 0 || event.rfind("end ", 0) == 0) depth_events.push_back(event);
  EXPECT_EQ(depth_events,
            (std::vector<std::string>{"start 1", "end 1", "start 2", "end 2", "start 3", "end 3"}));
  // The result is the last reported line.
  ASSERT_FALSE(scripted.lines.empty());
  const BestLine& last = scripted.lines.back();
  EXPECT_EQ(r.move, last.move);
  EXPECT_EQ(r.value, last.value);
  EXPECT_EQ(r.depth, 3);
  for (int i = 0; i < HEIGHT_MAX && last.pv[i] != MOVE_NONE; ++i) EXPECT_EQ(r.pv[i], last.pv[i]);
}

TEST_F(RunTest, AStopEndsAnInfiniteSearchAtThatPoll) {
  scripted.script = {SearchPoll{}, SearchPoll{}, SearchPoll{.stop = true}};
  const SearchResult r = run(MIDDLEGAME, infinite());
  EXPECT_EQ(scripted.polls, 3u);  // none after the stop
  EXPECT_FALSE(r.quit);
  EXPECT_NE(r.move, MOVE_NONE);
  // The third poll came after three poll intervals, and the search ended there.
  EXPECT_GE(r.nodes, 3 * POLL_INTERVAL);
  EXPECT_LT(r.nodes, 4 * POLL_INTERVAL);
}

TEST_F(RunTest, AQuitEndsTheSearchAtOnce) {
  scripted.script = {SearchPoll{.quit = true}};
  const SearchResult r = run(MIDDLEGAME, infinite());
  EXPECT_TRUE(r.quit);
  EXPECT_EQ(scripted.polls, 1u);
  EXPECT_LT(r.nodes, 2 * POLL_INTERVAL);
}

// "go ponder depth 2": the depth rule waits for the ponder hit, then ends
// the search at the same check.
TEST_F(RunTest, APonderHitLetsTheLimitsApply) {
  SearchLimits limits = fixed_limits(2, 0.0);
  limits.infinite = true;
  // Ten checks in, the second iteration is over.
  scripted.script.assign(10, SearchPoll{});
  scripted.script.push_back(SearchPoll{.ponder_hit = true});
  scripted.script.push_back(SearchPoll{.stop = true});
  const SearchResult r = run(MIDDLEGAME, limits);
  EXPECT_EQ(scripted.polls, 11u);
  EXPECT_FALSE(r.quit);
  EXPECT_GE(r.depth, 2);
}

TEST_F(RunTest, TheSearchWorksOnItsOwnCopyOfThePosition) {
  board_from_fen(position, MIDDLEGAME);
  MoveList moves;
  gen_legal(moves, position);
  const Board before = position;
  search->run({position, moves, fixed_limits(4, 0.0), SearchParams{}});
  EXPECT_EQ(std::memcmp(&before, &position, sizeof before), 0);
}

// A node limit ends the search on the node that reaches it (one more when
// that node is an iteration's root), also between two periodic checks and
// when another limit is given too; the first limit reached ends the search.
TEST_F(RunTest, ANodeLimitEndsTheSearchOnItsNode) {
  struct Case {
    std::int64_t nodes;
    int depth;  // 0: none
    std::int64_t low, high;
  } cases[] = {
      {0, 0, 1, 2},
      {1, 0, 1, 2},
      {2, 0, 2, 3},
      {POLL_INTERVAL - 1, 0, POLL_INTERVAL - 1, POLL_INTERVAL},
      {POLL_INTERVAL + 1, 0, POLL_INTERVAL + 1, POLL_INTERVAL + 2},
      {12345, 0, 12345, 12346},
      {12345, 30, 12345, 12346},
      {1000000, 2, 1, 999999},  // the depth comes first
  };
  for (const Case& c : cases) {
    SearchLimits limits = fixed_limits(c.depth, 0.0);
    limits.node_limited = true;
    limits.node_limit = c.nodes;
    const SearchResult r = run(MIDDLEGAME, limits);
    EXPECT_GE(r.nodes, c.low) << c.nodes;
    EXPECT_LE(r.nodes, c.high) << c.nodes;
    EXPECT_NE(r.move, MOVE_NONE) << c.nodes;
    if (c.depth == 2) {
      EXPECT_EQ(r.depth, 2);
    }
  }
}

// Stopped before any root move has a value, the answer is the first move of
// the ordered root list; the limits act in the first iteration as "stop" does.
TEST_F(RunTest, StopAndLimitsActInTheFirstIteration) {
  const char* crowded = "4R1n1/1pP5/P1kppN2/p2b1N1n/8/QNPKb2r/qbPb1p1b/BQ2B1NN b - - 6 4";
  scripted.script = {SearchPoll{.stop = true}};
  SearchResult r = run(crowded, infinite());
  EXPECT_EQ(scripted.polls, 1u);
  EXPECT_EQ(r.depth, 0);
  EXPECT_EQ(r.move, search->root.list.move[0]);
  EXPECT_EQ(r.pv[0], r.move);
  EXPECT_EQ(r.pv[1], MOVE_NONE);
  EXPECT_EQ(r.ponder, MOVE_NONE);

  scripted.script.clear();
  SearchLimits no_time;
  no_time.time_limited = true;  // both limits 0: the time is up at the first check
  r = run(crowded, no_time);
  EXPECT_LE(r.nodes, POLL_INTERVAL + 1);
  EXPECT_NE(r.move, MOVE_NONE);
}

// A search restricted to one move is no single reply: it goes to the depth
// asked for.
TEST_F(RunTest, ARestrictionToOneMoveSearchesAsDeepAsAsked) {
  board_from_fen(position, MIDDLEGAME);
  MoveList moves;
  gen_legal(moves, position);
  const Move only = move_parse("e2a6", position);
  moves.size = 1;
  moves.move[0] = only;
  SearchRequest request{position, moves, fixed_limits(6, 0.0), SearchParams{}};
  request.restricted = true;
  const SearchResult r = search->run(request);
  EXPECT_EQ(r.move, only);
  EXPECT_EQ(r.depth, 6);
}

}  // namespace
