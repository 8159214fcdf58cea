#include "search/search.h"

#include <gtest/gtest.h>

#include "board/makemove.h"
#include "eval/eval.h"
#include "search_fixture.h"

namespace {

class SearchTest : public SearchFixture {
 protected:
  void play(Board& board, const char* text) {
    UndoRecord undo;
    play_move(board, move_parse(text, board), undo);
  }
};

TEST_F(SearchTest, MateInOneScoresTheMateOfTheNextMove) {
  const SearchResult r = search_depth("6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", 3);
  EXPECT_EQ(r.move, parse("d1d8"));
  EXPECT_EQ(r.value, 29999);
  EXPECT_EQ(search->best_line.bound, BOUND_EXACT);
  EXPECT_EQ(r.pv[0], r.move);
  EXPECT_EQ(r.pv[1], MOVE_NONE);
  EXPECT_EQ(r.ponder, MOVE_NONE);  // nothing to reply after the mate
}

TEST_F(SearchTest, MateInTwoIsFoundWithItsDistance) {
  // 1. Rd8+ Rxd8 2. Rxd8#
  const SearchResult r = search_depth("r5k1/5ppp/8/8/8/8/3R1PPP/3R2K1 w - - 0 1", 5);
  EXPECT_EQ(r.move, parse("d2d8"));
  EXPECT_EQ(r.value, 29997);
  EXPECT_EQ(r.ponder, parse("a8d8"));
}

TEST_F(SearchTest, FixedDepthIsDeterministic) {
  const char* fen = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
  const SearchResult first = search_depth(fen, 5);
  const SearchResult again = search_depth(fen, 5);
  EXPECT_EQ(again.nodes, first.nodes);
  EXPECT_EQ(again.move, first.move);
  EXPECT_EQ(again.value, first.value);
  EXPECT_EQ(again.depth, 5);
  EXPECT_GT(first.nodes, 0);
  EXPECT_FALSE(again.quit);
}

TEST_F(SearchTest, AnEasyMoveIsMarkedAtDepthOne) {
  const SearchResult r =
      search_depth("4k3/8/8/3q4/4P3/8/8/R3K3 w - - 0 1", 3);  // exd5 wins the queen
  EXPECT_EQ(r.move, parse("e4d5"));
  EXPECT_TRUE(search->root.easy);
  search_depth("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 3);
  EXPECT_FALSE(search->root.easy);
}

TEST_F(SearchTest, OneLegalMoveSearchesFourPliesAndNoneLeavesNoMove) {
  SearchResult r = search_depth("7k/8/8/8/8/8/6q1/7K w - - 0 1", 20);  // only Kxg2
  EXPECT_EQ(r.move, parse("h1g2"));
  EXPECT_EQ(r.depth, 4);

  r = search_depth("k7/8/1Q6/8/8/8/8/2K5 b - - 0 1", 20);  // stalemate
  EXPECT_EQ(r.move, MOVE_NONE);
  EXPECT_EQ(search->root.depth, 0);
}

TEST_F(SearchTest, QuiescenceScores) {
  Board board;
  Move pv[HEIGHT_MAX];

  // Quiet and not in check: the static evaluation, whatever the window.
  board_from_fen(board, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  search->eval.claim(board);
  const int eval = evaluate(board, search->eval);
  for (const auto& [alpha, beta] : {std::pair{-30000, 30000}, {-5, 5}, {200, 201}, {-300, -299}}) {
    pv[0] = Move::from_bits(12);
    EXPECT_EQ(search->quiesce(board, alpha, beta, 0, 1, pv), eval);
    EXPECT_EQ(pv[0], MOVE_NONE);
  }

  // Checkmated inside the quiescence search.
  board_from_fen(board, "k7/8/8/8/8/8/5PPP/3r2K1 w - - 0 1");
  search->eval.claim(board);
  EXPECT_EQ(search->quiesce(board, -30000, 30000, 0, 3, pv), 3 - 30000);

  // A cornered lone king without moves: stalemate, 0 before any evaluation.
  board_from_fen(board, "k7/8/1Q6/8/8/8/8/2K5 b - - 0 1");
  EXPECT_TRUE(lone_king_stalemated(board));
  EXPECT_EQ(search->quiesce(board, -30000, 30000, 0, 1, pv), 0);
  board_from_fen(board, "k7/8/2Q5/8/8/8/8/2K5 b - - 0 1");  // a7 is free
  EXPECT_FALSE(lone_king_stalemated(board));
}

TEST_F(SearchTest, RunningShortOfStackEndsTheLineLikeTheHeightLimit) {
  Board board;
  Move pv[HEIGHT_MAX];
  board_from_fen(board, "4k3/8/8/3q4/4P3/8/8/4K3 w - - 0 1");  // exd5 wins the queen
  search->eval.claim(board);
  const int eval = evaluate(board, search->eval);
  EXPECT_GT(search->quiesce(board, -30000, 30000, 0, 1, pv), eval + 500);
  const char here = 0;
  // As if the stack were used up.
  search->stack_base = reinterpret_cast<const char*>(reinterpret_cast<std::intptr_t>(&here) +
                                                     2 * SEARCH_STACK_BUDGET);
  EXPECT_EQ(search->quiesce(board, -30000, 30000, 0, 1, pv), eval);
  EXPECT_EQ(search->node_search(board, -30000, 30000, 2, 1, pv, NODE_PV), eval);
  search->stack_base = nullptr;
}

TEST_F(SearchTest, ANullMoveCutNeverReturnsAMate) {
  // Two rooks, so no verification; after the null move Black's only move Kg8
  // runs into Rb8#, and the cut must not pass that mate on.
  Board board;
  board_from_fen(board, "7k/R7/5K2/8/8/8/8/1R6 w - - 0 1");
  search->eval.claim(board);
  SearchParams always;  // "NullMove Pruning" "Always": no static test against the high beta
  always.null_fail_high_only = false;
  search->prepare(always);
  Move pv[HEIGHT_MAX];
  EXPECT_EQ(search->node_search(board, 28999, 29000, 6, 1, pv, NODE_CUT), VALUE_EVAL_INF);
  Move move;
  int min_depth, max_depth, min_value, max_value;
  ASSERT_TRUE(tt_probe(table, board.hash, move, min_depth, max_depth, min_value, max_value));
  EXPECT_EQ(move, MOVE_NONE);
  EXPECT_EQ(min_value, VALUE_EVAL_INF);
  EXPECT_EQ(max_depth, DEPTH_NONE);
}

TEST_F(SearchTest, ANodeWhoseMovesAreAllFutileReturnsTheFutilityValue) {
  SearchParams futile;
  futile.use_futility = true;
  search->prepare(futile);
  Board board;
  board_from_fen(board, "r2qk3/8/8/8/8/8/P7/4K3 w - - 0 1");  // only quiet moves, far behind
  search->eval.claim(board);
  Move pv[HEIGHT_MAX];
  const int futility = evaluate(board, search->eval) + futile.futility_margin;
  ASSERT_LT(futility, 0);
  EXPECT_EQ(search->node_search(board, 0, 1, 1, 1, pv, NODE_CUT), futility);
  EXPECT_EQ(pv[0], MOVE_NONE);
  Move move;
  int min_depth, max_depth, min_value, max_value;
  ASSERT_TRUE(tt_probe(table, board.hash, move, min_depth, max_depth, min_value, max_value));
  EXPECT_EQ(move, MOVE_NONE);
  EXPECT_EQ(max_value, futility);  // an upper bound only
  EXPECT_EQ(min_depth, DEPTH_NONE);
}

TEST_F(SearchTest, RepetitionIsADrawBeforeTheTable) {
  Game game;
  board_from_fen(game.board, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  for (const char* m : {"g1f3", "g8f6", "f3g1", "f6g8"}) game.play(move_parse(m, game.board));
  tt_store(table, game.board.hash, MOVE_NONE, 10, 500, 500);  // would cut if probed first
  search->line.start(&game.history);
  Move pv[HEIGHT_MAX];
  EXPECT_EQ(search->node_search(game.board, -100, 100, 3, 1, pv, NODE_CUT), 0);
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
