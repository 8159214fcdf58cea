// Set-up shared by the search tests: the start-up tables, a small table and a
// search object on it, fresh for each test, with the default parameters.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "board/fen.h"
#include "board/movegen.h"
#include "eval/startup.h"
#include "search/limits.h"
#include "search/search.h"
#include "search/tt.h"

// Keeps every best line the search reports; stops it at the stop_at-th poll.
class LineRecorder : public SearchHost {
 public:
  void report_line(const BestLine& line, const SearchProgress&) override { lines.push_back(line); }
  SearchPoll poll() override {
    SearchPoll answer;
    answer.stop = ++polls >= stop_at;
    return answer;
  }
  std::vector<BestLine> lines;
  int polls = 0;
  int stop_at = 1 << 30;
};

// Iterations 1..depths each reported `count` exact lines, ranked best first,
// every one with its own move.
inline void expect_ranked_lines(const std::vector<BestLine>& lines, int depths, int count) {
  ASSERT_EQ(lines.size(), std::size_t(depths * count));
  for (int depth = 1; depth <= depths; ++depth) {
    std::set<Move> moves;
    for (int rank = 1; rank <= count; ++rank) {
      const BestLine& line = lines[(depth - 1) * count + rank - 1];
      EXPECT_EQ(line.depth, depth);
      EXPECT_EQ(line.multipv, rank);
      EXPECT_EQ(line.bound, BOUND_EXACT);
      if (rank > 1) {
        EXPECT_LE(line.value, lines[(depth - 1) * count + rank - 2].value);
      }
      moves.insert(line.move);
    }
    EXPECT_EQ(moves.size(), std::size_t(count)) << "depth " << depth;
  }
}

class SearchFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fixed_tables_init(); }
  void SetUp() override {
    tt_alloc(table, 4);
    search = std::make_unique<Search>(table, host);
    search->prepare(SearchParams{});
  }
  void TearDown() override {
    search.reset();
    tt_free(table);
  }

  // One run to the depth on a fresh table, as "go depth N" does.
  SearchResult search_depth(const char* fen, int depth, const SearchParams& params = {}) {
    board_from_fen(position, fen);
    MoveList moves;
    gen_legal(moves, position);
    tt_clear(table);
    search->clear_eval_cache();
    return search->run({position, moves, fixed_limits(depth, 0.0), params});
  }
  Move parse(const char* text) const { return move_parse(text, position); }
  // The position set from fen and its root moves: those of `only`, as
  // "searchmoves" gives them, or all legal moves when it is empty.
  MoveList root_moves(const char* fen, const std::vector<const char*>& only) {
    board_from_fen(position, fen);
    MoveList moves;
    if (only.empty()) {
      gen_legal(moves, position);
    } else {
      moves.size = 0;
      for (const char* m : only) moves.move[moves.size++] = parse(m);
    }
    return moves;
  }

  TranspositionTable table{};
  SearchHost host;
  std::unique_ptr<Search> search;
  Board position;  // of the last search_depth
};
