#include "search/ordering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/attacks.h"
#include "board/fen.h"
#include "board/movegen.h"
#include "eval/startup.h"

namespace {

class OrderingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fixed_tables_init(); }
  void SetUp() override { ordering_reset(tables); }

  // The pickers take the board and its check information together, so both are renewed here;
  // changing the board alone would leave check describing the previous position.
  void set(const char* fen) {
    board_from_fen(board, fen);
    find_checkers(check, board);
  }
  Move parse(const char* text) { return move_parse(text, board); }

  // Drains the picker until MOVE_NONE, which marks the end. The height chooses the row of killers
  // used.
  std::vector<Move> picked(Move trans_move, int height = 0) {
    MovePicker picker;
    picker_init(picker, tables, board, check, height, trans_move);
    std::vector<Move> moves;
    for (Move m = picker_next(picker); m != MOVE_NONE; m = picker_next(picker)) moves.push_back(m);
    return moves;
  }
  std::vector<Move> picked_qs(bool with_checks) {
    MovePicker picker;
    picker_init_qs(picker, board, check, with_checks);
    std::vector<Move> moves;
    for (Move m = picker_next_qs(picker); m != MOVE_NONE; m = picker_next_qs(picker))
      moves.push_back(m);
    return moves;
  }
  std::vector<Move> legal() {
    MoveList list;
    gen_legal(list, board);
    return std::vector<Move>(list.move, list.move + list.size);
  }

  OrderingTables tables;
  Board board;
  CheckInfo check;
};

// Sorting removes the order but keeps duplicates, so comparing two sorted lists catches a missing
// move, an extra one and a repeated one alike.
std::vector<Move> sorted(std::vector<Move> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST_F(OrderingTest, PickerHandsOutEveryLegalMoveOnce) {
  const char* fens[] = {
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
      "rnb1kbnr/pppp1ppp/8/4p3/5PPq/8/PPPPP2P/RNBQKBNR w KQkq - 1 3",  // mated: nothing
      "4k3/8/8/8/8/8/4r3/R3K2R w KQ - 0 1",                            // in check
      "4k3/8/8/2pP4/8/8/8/4K3 w - c6 0 2",                             // en passant
  };
  for (const char* fen : fens) {
    set(fen);
    SCOPED_TRACE(fen);
    EXPECT_EQ(sorted(picked(MOVE_NONE)), sorted(legal()));
  }
}

TEST_F(OrderingTest, TransMoveFirstAndNeverRepeated) {
  set("4k3/8/3p4/4p3/8/5N2/8/4K3 w - - 0 1");
  // A plain king move has no claim to come first by itself, so its place at the front must come
  // from being the table move.
  const Move trans = parse("e1d1");
  const std::vector<Move> moves = picked(trans);
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.front(), trans);
  EXPECT_EQ(std::count(moves.begin(), moves.end(), trans), 1);
  EXPECT_EQ(sorted(moves), sorted(legal()));

  // A table move that does not fit the position (a key collision) is skipped.
  const Move foreign = parse("a3a4");
  EXPECT_EQ(sorted(picked(foreign)), sorted(legal()));
}

TEST_F(OrderingTest, LosingCaptureComesLastAndKillersCountOnce) {
  set("4k3/8/3p4/4p3/8/5N2/8/4K3 w - - 0 1");
  // The d6 pawn guards e5, so this capture gives a knight for a pawn. No other capture exists,
  // which is why the killer can be expected at the very front.
  const Move losing = parse("f3e5");
  const Move quiet = parse("f3g5");
  tables.killer[2][0] = quiet;
  tables.killer[2][1] = losing;  // a capture here: not a killer, comes with the bad captures
  const std::vector<Move> moves = picked(MOVE_NONE, 2);
  EXPECT_EQ(moves.front(), quiet);
  EXPECT_EQ(moves.back(), losing);
  EXPECT_EQ(sorted(moves), sorted(legal()));

  // A killer equal to the table move is handed out once, as the table move.
  tables.killer[2][0] = quiet;
  const std::vector<Move> again = picked(quiet, 2);
  EXPECT_EQ(std::count(again.begin(), again.end(), quiet), 1);
}

TEST_F(OrderingTest, QuiescencePickerDropsBadCapturesAndUnsafeChecks) {
  // The only capture, Nxe5, loses the knight to dxe5.
  set("4k3/8/3p4/4p3/8/5N2/8/4K3 w - - 0 1");
  EXPECT_TRUE(picked_qs(false).empty());
  // Bb5+ runs into the a6 pawn; Qa4+ is safe.
  set("4k3/5p2/p2p2p1/4p3/8/5N2/8/3QKB2 w - - 0 1");
  const std::vector<Move> with = picked_qs(true);
  EXPECT_EQ(std::count(with.begin(), with.end(), parse("f3e5")), 0);
  EXPECT_EQ(std::count(with.begin(), with.end(), parse("f1b5")), 0);
  EXPECT_EQ(std::count(with.begin(), with.end(), parse("d1a4")), 1);
  // Qa4+ captures nothing, so it appears only when checks are asked for.
  const std::vector<Move> without = picked_qs(false);
  EXPECT_EQ(std::count(without.begin(), without.end(), parse("d1a4")), 0);
}

TEST_F(OrderingTest, HistoryAndKillerUpdates) {
  set("4k3/8/3p4/4p3/8/5N2/8/4K3 w - - 0 1");
  const Move m = parse("f3g5");
  const Move other = parse("e1d1");
  const int i = history_index(m, board);
  const int j = history_index(other, board);
  // Rates are fractions of 16384. The values fit a success count and a total that both start at 1:
  // 1/1, then 1/2 = 8192 after a failure, then 2/3 = 10922 after a success.
  EXPECT_EQ(history_rate(tables, m, board), 16384);  // fresh: nothing can be reduced yet

  history_failure(tables, m, board);
  EXPECT_EQ(history_rate(tables, m, board), 8192);
  history_success(tables, m, board);
  EXPECT_EQ(history_rate(tables, m, board), 2 * 16384 / 3);
  history_failure(tables, parse("f3e5"), board);  // captures are not counted
  EXPECT_EQ(tables.hist_tot[history_index(parse("f3e5"), board)], 1);

  // The two entries are set so that the second call below reaches the bound. Halving then covers
  // the whole table: 16384 becomes 8192, and the other move's entry shrinks to 3 although it did
  // not trigger it.
  tables.history[i] = 16380;
  tables.history[j] = 5;
  note_good_move(tables, other, board, 1, 7);
  note_good_move(tables, m, board, 2, 7);  // 16380 + 4 reaches 16384: everything is halved
  EXPECT_EQ(tables.history[i], 8192);
  EXPECT_EQ(tables.history[j], 3);
  // The newest killer takes slot 0 and pushes the former one to slot 1. Were a repeat to shift as
  // well, both slots would hold the same move and the older killer would be lost.
  EXPECT_EQ(tables.killer[7][0], m);
  EXPECT_EQ(tables.killer[7][1], other);
  note_good_move(tables, m, board, 1, 7);  // the same killer again does not shift
  EXPECT_EQ(tables.killer[7][1], other);

  // Ordering bands: trans, good captures, killers, quiet moves, bad captures.
  tables.killer[7][0] = other;
  // The same move is passed as the table move, which puts it in the top band whatever its history.
  EXPECT_EQ(order_value(tables, m, board, 7, m), 32766);
  EXPECT_EQ(order_value(tables, other, board, 7, MOVE_NONE), 4);
  EXPECT_LT(order_value(tables, parse("f3e5"), board, 7, MOVE_NONE),
            order_value(tables, parse("f3h4"), board, 7, MOVE_NONE));
}

}  // namespace
