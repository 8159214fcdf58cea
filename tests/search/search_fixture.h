// Set-up shared by the search tests: the start-up tables, a small table and a
// search object on it, fresh for each test, with the default parameters.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/fen.h"
#include "board/movegen.h"
#include "eval/startup.h"
#include "search/limits.h"
#include "search/search.h"
#include "search/tt.h"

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
