#include "search/search.h"

#include <gtest/gtest.h>

#include "board/fen.h"
#include "board/makemove.h"
#include "engine/options.h"
#include "eval/eval.h"
#include "search/ordering.h"
#include "search/params.h"
#include "search/records.h"
#include "search/standalone.h"
#include "search/tt.h"

namespace {

class SearchTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { search_standalone_init(4); }
  void SetUp() override {
    search_reset();  // direct node calls must not meet a stop left by an earlier search
    tt_clear(the_table);
    ordering_reset();
    search_params_load(search_params);
  }

  // A "go depth N" on a fresh table.
  void search_depth(const char* fen, int depth) {
    board_from_fen(search_limits.board, fen);
    tt_clear(the_table);
    search_reset();
    search_limits.depth_limited = true;
    search_limits.depth_limit = depth;
    search_run();
  }
  Move parse(const char* text) { return move_parse(text, search_limits.board); }
  void play(Board& board, const char* text) {
    UndoRecord undo;
    play_move(board, move_parse(text, board), undo);
  }
};

TEST_F(SearchTest, MateInOneScoresTheMateOfTheNextMove) {
  search_depth("6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", 3);
  EXPECT_EQ(best_line.move, parse("d1d8"));
  EXPECT_EQ(best_line.value, 29999);
  EXPECT_EQ(best_line.bound, BOUND_EXACT);
  EXPECT_EQ(best_line.pv[0], best_line.move);
}

TEST_F(SearchTest, MateInTwoIsFoundWithItsDistance) {
  // 1. Rd8+ Rxd8 2. Rxd8#
  search_depth("r5k1/5ppp/8/8/8/8/3R1PPP/3R2K1 w - - 0 1", 5);
  EXPECT_EQ(best_line.move, parse("d2d8"));
  EXPECT_EQ(best_line.value, 29997);
}

TEST_F(SearchTest, FixedDepthIsDeterministic) {
  const char* fen = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
  search_depth(fen, 5);
  const std::int64_t nodes = search_progress.nodes;
  const Move move = best_line.move;
  const int value = best_line.value;
  search_depth(fen, 5);
  EXPECT_EQ(search_progress.nodes, nodes);
  EXPECT_EQ(best_line.move, move);
  EXPECT_EQ(best_line.value, value);
  EXPECT_EQ(best_line.depth, 5);
  EXPECT_GT(nodes, 0);
}

TEST_F(SearchTest, AnEasyMoveIsMarkedAtDepthOne) {
  search_depth("4k3/8/8/3q4/4P3/8/8/R3K3 w - - 0 1", 3);  // exd5 wins the queen
  EXPECT_EQ(best_line.move, parse("e4d5"));
  EXPECT_TRUE(root_state.easy);
  search_depth("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 3);
  EXPECT_FALSE(root_state.easy);
}

TEST_F(SearchTest, OneLegalMoveSearchesFourPliesAndNoneLeavesNoMove) {
  search_depth("7k/8/8/8/8/8/6q1/7K w - - 0 1", 20);  // only Kxg2
  EXPECT_EQ(best_line.move, parse("h1g2"));
  EXPECT_EQ(best_line.depth, 4);

  search_depth("k7/8/1Q6/8/8/8/8/2K5 b - - 0 1", 20);  // stalemate
  EXPECT_EQ(best_line.move, MOVE_NONE);
  EXPECT_EQ(root_state.depth, 0);
}

TEST_F(SearchTest, QuiescenceScores) {
  Board board;
  Move pv[HEIGHT_MAX];

  // Quiet and not in check: the static evaluation, whatever the window.
  board_from_fen(board, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  const int eval = evaluate(board);
  for (const auto& [alpha, beta] : {std::pair{-30000, 30000}, {-5, 5}, {200, 201}, {-300, -299}}) {
    pv[0] = 12;
    EXPECT_EQ(quiesce(board, alpha, beta, 0, 1, pv), eval);
    EXPECT_EQ(pv[0], MOVE_NONE);
  }

  // Checkmated inside the quiescence search.
  board_from_fen(board, "k7/8/8/8/8/8/5PPP/3r2K1 w - - 0 1");
  EXPECT_EQ(quiesce(board, -30000, 30000, 0, 3, pv), 3 - 30000);

  // A cornered lone king without moves: stalemate, 0 before any evaluation.
  board_from_fen(board, "k7/8/1Q6/8/8/8/8/2K5 b - - 0 1");
  EXPECT_TRUE(lone_king_stalemated(board));
  EXPECT_EQ(quiesce(board, -30000, 30000, 0, 1, pv), 0);
  board_from_fen(board, "k7/8/2Q5/8/8/8/8/2K5 b - - 0 1");  // a7 is free
  EXPECT_FALSE(lone_king_stalemated(board));
}

TEST_F(SearchTest, RunningShortOfStackEndsTheLineLikeTheHeightLimit) {
  Board board;
  Move pv[HEIGHT_MAX];
  board_from_fen(board, "4k3/8/8/3q4/4P3/8/8/4K3 w - - 0 1");  // exd5 wins the queen
  const int eval = evaluate(board);
  EXPECT_GT(quiesce(board, -30000, 30000, 0, 1, pv), eval + 500);
  const char here = 0;
  // As if the stack were used up.
  search_stack_base = reinterpret_cast<const char*>(reinterpret_cast<std::intptr_t>(&here) +
                                                    2 * SEARCH_STACK_BUDGET);
  EXPECT_EQ(quiesce(board, -30000, 30000, 0, 1, pv), eval);
  EXPECT_EQ(node_search(board, -30000, 30000, 2, 1, pv, NODE_PV), eval);
  search_stack_base = nullptr;
}

TEST_F(SearchTest, ANullMoveCutNeverReturnsAMate) {
  // Two rooks, so no verification; after the null move Black's only move Kg8
  // runs into Rb8#, and the cut must not pass that mate on.
  Board board;
  board_from_fen(board, "7k/R7/5K2/8/8/8/8/1R6 w - - 0 1");
  option_set("NullMove Pruning", "Always");  // no static test against the high beta
  search_params_load(search_params);
  Move pv[HEIGHT_MAX];
  EXPECT_EQ(node_search(board, 28999, 29000, 6, 1, pv, NODE_CUT), VALUE_EVAL_INF);
  option_set("NullMove Pruning", "Fail High");
  search_params_load(search_params);
  Move move;
  int min_depth, max_depth, min_value, max_value;
  ASSERT_TRUE(tt_probe(the_table, board.hash, move, min_depth, max_depth, min_value, max_value));
  EXPECT_EQ(move, MOVE_NONE);
  EXPECT_EQ(min_value, VALUE_EVAL_INF);
  EXPECT_EQ(max_depth, DEPTH_NONE);
}

TEST_F(SearchTest, ANodeWhoseMovesAreAllFutileReturnsTheFutilityValue) {
  option_set("Futility Pruning", "true");
  search_params_load(search_params);
  Board board;
  board_from_fen(board, "r2qk3/8/8/8/8/8/P7/4K3 w - - 0 1");  // only quiet moves, far behind
  Move pv[HEIGHT_MAX];
  const int futility = evaluate(board) + search_params.futility_margin;
  ASSERT_LT(futility, 0);
  EXPECT_EQ(node_search(board, 0, 1, 1, 1, pv, NODE_CUT), futility);
  EXPECT_EQ(pv[0], MOVE_NONE);
  Move move;
  int min_depth, max_depth, min_value, max_value;
  ASSERT_TRUE(tt_probe(the_table, board.hash, move, min_depth, max_depth, min_value, max_value));
  EXPECT_EQ(move, MOVE_NONE);
  EXPECT_EQ(max_value, futility);  // an upper bound only
  EXPECT_EQ(min_depth, DEPTH_NONE);
  option_set("Futility Pruning", "false");
  search_params_load(search_params);
}

TEST_F(SearchTest, RepetitionIsADrawBeforeTheTable) {
  Board board;
  board_from_fen(board, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  for (const char* m : {"g1f3", "g8f6", "f3g1", "f6g8"}) play(board, m);
  tt_store(the_table, board.hash, MOVE_NONE, 10, 500, 500);  // would cut if probed first
  Move pv[HEIGHT_MAX];
  EXPECT_EQ(node_search(board, -100, 100, 3, 1, pv, NODE_CUT), 0);
}

TEST_F(SearchTest, ChildDepthExtensions) {
  Board board;
  board_from_fen(board, "4k3/2P5/8/8/8/8/1r6/R3K3 w - - 0 1");
  struct Case {
    const char* move;
    bool single_reply, in_pv;
    int depth;
  } cases[] = {
      {"a1a8", false, false, 5},  // check
      {"e1f1", false, false, 4},  // quiet
      {"e1f1", true, false, 5},   // single reply
      {"c7c8q", false, true, 5},  // promotion with check
      {"a1a2", false, false, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(child_depth(5, move_parse(c.move, board), board, c.single_reply, c.in_pv), c.depth)
        << c.move;

  // A pawn to its seventh rank is extended in the PV only.
  board_from_fen(board, "4k3/8/2P5/8/8/8/8/4K3 w - - 0 1");
  EXPECT_EQ(child_depth(5, move_parse("c6c7", board), board, false, true), 5);
  EXPECT_EQ(child_depth(5, move_parse("c6c7", board), board, false, false), 4);
}

}  // namespace
