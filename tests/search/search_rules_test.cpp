// Rules of the searches that show only in what they visit or store: the
// picker's stage order, delta pruning, quiet checks in the first quiescence
// plies, the static test before a null move and the verification search.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/attacks.h"
#include "board/makemove.h"
#include "eval/eval.h"
#include "search/ordering.h"
#include "search_fixture.h"

namespace {

class SearchRulesTest : public SearchFixture {
 protected:
  // A fresh search with these parameters: no table entries, no killers or history.
  void fresh(const SearchParams& params = {}) {
    tt_clear(table);
    search->clear_eval_cache();
    search->prepare(params);
  }
  Move parse(const char* text) { return move_parse(text, board); }
  std::int64_t nodes() const { return search->progress.nodes; }

  Board board;
  Move pv[HEIGHT_MAX];
};

TEST_F(SearchRulesTest, PickerStagesComeInTheirOrder) {
  // exd5 and Rxd5 win the queen, Nxe5 loses the knight to dxe5.
  board_from_fen(board, "6k1/8/3p4/3qp3/4P3/5N2/8/3RK3 w - - 0 1");
  CheckInfo check;
  find_checkers(check, board);
  const Move trans = parse("d1d2");
  OrderingTables& tables = search->ordering;
  tables.killer[2][0] = parse("f3h4");
  tables.killer[2][1] = parse("f3g5");
  tables.history[history_index(parse("e1e2"), board)] = 500;

  MovePicker picker;
  picker_init(picker, tables, board, check, 2, trans);
  std::vector<Move> moves;
  std::vector<int> values;
  for (Move m = picker_next(picker); m != MOVE_NONE; m = picker_next(picker)) {
    moves.push_back(m);
    values.push_back(picker.value);
  }
  const std::vector<Move> head = {trans,         parse("e4d5"), parse("d1d5"),
                                  parse("f3h4"), parse("f3g5"), parse("e1e2")};
  ASSERT_GT(moves.size(), head.size());
  EXPECT_EQ(std::vector<Move>(moves.begin(), moves.begin() + head.size()), head);
  EXPECT_EQ(moves.back(), parse("f3e5"));
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(values[i], 16384) << i;

  MoveList legal;
  gen_legal(legal, board);
  std::vector<Move> all(legal.move, legal.move + legal.size);
  std::sort(all.begin(), all.end());
  std::sort(moves.begin(), moves.end());
  EXPECT_EQ(moves, all);
}

TEST_F(SearchRulesTest, DeltaPruningSkipsHopelessCapturesOfANullWindow) {
  SearchParams delta;
  delta.use_delta = true;  // margin 50
  struct Case {
    const char* fen;  // White's only capture is exd4
    int alpha_above_eval;
    bool null_window;
    bool pruned;
  } cases[] = {
      {"4k3/8/8/8/3p4/4P3/8/4K3 w - - 0 1", 400, true, true},    // a pawn: 150 short
      {"4k3/8/8/8/3p4/4P3/8/4K3 w - - 0 1", 400, false, false},  // open window
      {"4k3/8/8/8/3r4/4P3/8/4K3 w - - 0 1", 400, true, false},   // a rook may reach alpha
      {"4k3/8/8/8/3p4/4P3/8/4K3 w - - 0 1", 100, true, false},   // a pawn may too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fen);
    fresh(delta);
    board_from_fen(board, c.fen);
    search->eval.claim(board);
    const int eval = evaluate(board, search->eval);
    const int alpha = eval + c.alpha_above_eval;
    const int beta = c.null_window ? alpha + 1 : alpha + 200;
    const std::int64_t before = nodes();
    const int v = search->quiesce(board, alpha, beta, -1, 1, pv);
    EXPECT_EQ(nodes() - before == 1, c.pruned);
    // The pruned estimate still counts: stand pat + margin + the pawn.
    if (c.pruned) {
      EXPECT_EQ(v, eval + 50 + 100);
      EXPECT_EQ(pv[0], MOVE_NONE);
    }
  }
}

TEST_F(SearchRulesTest, QuietChecksInTheFirstQuiescencePlies) {
  // No captures; Qa4+, Qe2+ and Qh5+ are safe checks.
  struct Case {
    int plies;
    int depth;
    bool checks;
  } cases[] = {
      {0, 0, false}, {1, 0, true}, {1, -1, false}, {2, -1, true}, {2, -2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "plies " << c.plies << " depth " << c.depth);
    SearchParams params;
    params.qs_check_plies = c.plies;
    params.qs_check_depth = 1 - c.plies;
    fresh(params);
    board_from_fen(board, "4k3/8/8/8/8/8/8/3QK3 w - - 0 1");
    search->eval.claim(board);
    const std::int64_t before = nodes();
    search->quiesce(board, -30000, 30000, c.depth, 1, pv);
    EXPECT_EQ(nodes() - before > 1, c.checks);
  }
}

TEST_F(SearchRulesTest, NullMoveStaticTestOnlyAboveReductionPlusOne) {
  // With "Fail High" and R = 3 the null move needs the static evaluation at
  // beta only from depth 5; up to depth 4 the two modes search the same tree.
  const char* fen = "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3";
  auto nodes_with = [&](bool fail_high_only, int depth) {
    SearchParams params;
    params.null_fail_high_only = fail_high_only;  // "Fail High", else "Always"
    fresh(params);
    board_from_fen(board, fen);
    search->eval.claim(board);
    const int beta = evaluate(board, search->eval) + 300;  // the static test fails
    search->node_search(board, beta - 1, beta, depth, 1, pv, NODE_CUT);
    return nodes();
  };
  EXPECT_EQ(nodes_with(true, 4), nodes_with(false, 4));
  EXPECT_NE(nodes_with(true, 5), nodes_with(false, 5));
}

TEST_F(SearchRulesTest, VerificationSearchInTheEndgameOnly) {
  // "Endgame" with R_v = 5 at depth 6: a queen and a rook cut on the null move
  // alone (no move stored); a lone rook runs the verification, which finds one.
  struct Case {
    const char* fen;
    bool verified;
  } cases[] = {
      {"6k1/8/8/8/8/8/8/QR4K1 w - - 0 1", false},
      {"6k1/8/8/8/8/8/8/1R4K1 w - - 0 1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fen);
    fresh();
    board_from_fen(board, c.fen);
    search->eval.claim(board);
    EXPECT_GE(search->node_search(board, 0, 1, 6, 1, pv, NODE_CUT), 1);
    Move move;
    int min_depth, max_depth, min_value, max_value;
    ASSERT_TRUE(tt_probe(table, board.hash, move, min_depth, max_depth, min_value, max_value));
    EXPECT_EQ(move != MOVE_NONE, c.verified);
    EXPECT_EQ(min_depth, 6);
  }
}

}  // namespace
