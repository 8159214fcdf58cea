// The positional terms, each on small positions where the expected amounts
// can be counted by hand. All amounts are White minus Black at default weights.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "board/makemove.h"
#include "board/movegen.h"
#include "board/see.h"
#include "eval/activity.h"
#include "eval/king_safety.h"
#include "eval/passed.h"
#include "eval_fixture.h"

namespace {

using Pair = std::pair<int, int>;

Pair activity_of(const char* fen) {
  const Board b = board_of(fen);
  MaterialInfo mat;
  PawnInfo pawn;
  material_compute(mat, b);
  pawn_compute(pawn, b);
  KingZoneAttacks zone;
  int op = 0, eg = 0;
  eval_piece_activity(b, mat, pawn, eval_context().scales.activity, zone, op, eg);
  return {op, eg};
}

Pair trapped_of(const char* fen) {
  int op = 0, eg = 0;
  eval_trapped_pieces(board_of(fen), op, eg);
  return {op, eg};
}

int king_safety_of(const char* fen) {
  const Board b = board_of(fen);
  MaterialInfo mat;
  PawnInfo pawn;
  material_compute(mat, b);
  pawn_compute(pawn, b);
  KingZoneAttacks zone;
  int op = 0, eg = 0;
  eval_piece_activity(b, mat, pawn, WEIGHT_UNIT, zone, op, eg);
  op = 0;
  eval_king_safety(b, mat, pawn, zone, eval_context().scales.king, op);
  return op;
}

Pair passed_of(const char* fen) {
  const Board b = board_of(fen);
  PawnInfo pawn;
  pawn_compute(pawn, b);
  int op = 0, eg = 0;
  eval_passed_pawns(b, pawn, eval_context().scales.passed, op, eg);
  return {op, eg};
}

TEST(PieceActivity, MobilityAndFiles) {
  eval_test_init();
  const struct {
    const char* fen;
    Pair expected;
  } cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", {0, 0}},
      {"7k/8/8/8/4N3/8/8/K7 w - - 0 1", {16, 16}},  // all eight jumps
      {"7k/8/8/8/8/8/8/N6K w - - 0 1", {-8, -8}},   // count -2
      // Rook a1: 13 empty cells, the own king stops the rank; open file +10.
      {"7k/8/8/8/8/8/8/R6K w - - 0 1", {22, 34}},
      // A black pawn on a5 ends the ray and counts; the file is half-open.
      {"7k/8/8/p7/8/8/8/R6K w - - 0 1", {6, 12}},
      // An own pawn there does not count, and costs -10 on the file.
      {"7k/8/8/P7/8/8/8/R6K w - - 0 1", {-6, -2}},
      // A ray ending on the enemy king counts it (Black to move, in check).
      {"k7/8/8/8/8/8/8/R6K b - - 0 1", {22, 34}},
      // Bishop d5 on an empty board: 13 cells; minus the -6 start.
      {"7k/8/8/3B4/8/8/8/K7 w - - 0 1", {35, 35}},
  };
  for (const auto& c : cases) EXPECT_EQ(activity_of(c.fen), c.expected) << c.fen;
}

// Rooks on open files near a king under attack earn +10, +20 on its own file.
TEST(PieceActivity, RookNearEnemyKing) {
  eval_test_init();
  const Pair far = activity_of("k7/8/8/8/8/8/7Q/NN1R3K w - - 0 1");
  const struct {
    const char* fen;
    int extra;
  } cases[] = {
      {"3k4/8/8/8/8/8/7Q/NN1R3K b - - 0 1", 20},  // Black to move: the rook checks
      {"2k5/8/8/8/8/8/7Q/NN1R3K w - - 0 1", 10},
      {"4k3/8/8/8/8/8/7Q/NN1R3K w - - 0 1", 10},
      // Without the queen the black king is not under the king-safety regime.
      {"3k4/8/8/8/8/8/7B/NN1R3K b - - 0 1", 0},
  };
  for (const auto& c : cases) {
    const Pair p = activity_of(c.fen);
    const Pair base = c.extra ? far : activity_of("k7/8/8/8/8/8/7B/NN1R3K w - - 0 1");
    EXPECT_EQ(p.first - base.first, c.extra) << c.fen;
    EXPECT_EQ(p.second, base.second) << c.fen;
  }
}

TEST(PieceActivity, SeventhRank) {
  eval_test_init();
  const struct {
    const char *with, *without;
    Pair bonus;
  } cases[] = {
      {"6k1/R7/8/8/8/8/8/K7 w - - 0 1", "8/R7/6k1/8/8/8/8/K7 w - - 0 1", {20, 40}},
      {"8/R6p/6k1/8/8/8/8/K7 w - - 0 1", "8/R7/6kp/8/8/8/8/K7 w - - 0 1", {20, 40}},
      {"6k1/Q7/8/8/8/8/8/K7 w - - 0 1", "8/Q7/6k1/8/8/8/8/K7 w - - 0 1", {10, 20}},
  };
  for (const auto& c : cases) {
    const Pair a = activity_of(c.with), b = activity_of(c.without);
    EXPECT_EQ(a.first - b.first, c.bonus.first) << c.with;
    EXPECT_EQ(a.second - b.second, c.bonus.second) << c.with;
  }
}

TEST(TrappedPieces, Patterns) {
  eval_test_init();
  const struct {
    const char* fen;
    Pair expected;
  } cases[] = {
      {"4k3/B6B/1p4p1/8/8/8/8/4K3 w - - 0 1", {-200, -200}},
      {"1B2k3/2p5/8/8/8/8/8/4K3 w - - 0 1", {-100, -100}},
      {"4k3/8/8/8/8/1P6/b7/4K3 w - - 0 1", {100, 100}},
      {"4k3/8/B7/1p6/8/8/8/4K3 w - - 0 1", {-50, -50}},
      {"4k3/8/8/8/8/3N4/3P4/2B1K3 w - - 0 1", {-50, 0}},  // d-pawn blocked, bishop at home
      {"4k3/8/8/8/8/8/3P4/2B1K3 w - - 0 1", {0, 0}},
      {"4k3/8/8/8/8/8/8/6KR w - - 0 1", {-50, 0}},
      {"4k3/8/8/8/8/8/8/4K2R w - - 0 1", {0, 0}},
      {"rk6/8/8/8/8/8/8/4K3 w - - 0 1", {50, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(trapped_of(c.fen), c.expected) << c.fen;
}

TEST(KingSafety, Shelter) {
  eval_test_init();
  const struct {
    const char* fen;
    const char* square;
    int expected;
  } cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e1", 11},  // perfect: 11
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "g1", 11},
      {"4k3/8/8/8/8/8/5PPP/6K1 w - - 0 1", "g1", 11},
      {"4k3/8/8/8/8/6P1/5P1P/6K1 w - - 0 1", "g1", 22},
      {"4k3/8/8/8/8/8/8/6K1 w - - 0 1", "g1", 144},
      {"4k3/8/8/8/6p1/8/5PPP/6K1 w - - 0 1", "g1", 41},  // storm on the fifth: +30
      {"4k3/8/8/8/8/8/8/7K w - - 0 1", "h1", 108},       // no i-file
      {"4k3/8/8/8/8/8/8/K7 w - - 0 1", "a1", 108},
      {"6k1/5ppp/8/8/8/8/8/4K3 b - - 0 1", "g8", 11},
  };
  for (const auto& c : cases) {
    const Board b = board_of(c.fen);
    const Square s = square_parse(c.square);
    EXPECT_EQ(king_shelter(b, s, b.cells[s] == BLACK_KING ? BLACK : WHITE), c.expected)
        << c.fen << " " << c.square;
  }
}

TEST(KingSafety, AttackAndCastleAlternatives) {
  eval_test_init();
  const struct {
    const char* fen;
    int expected;
  } cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0},
      // Queen, rook and knight on the zone of g1: 105, plus the shelter 11.
      {"5r1k/8/8/8/4n2q/8/5PPP/6K1 w - - 0 1", -116},
      // Two rooks: 40 (the queen on a5 reaches nothing).
      {"5r1k/8/8/q6r/8/8/5PPP/6K1 w - - 0 1", -51},
      // One attacker alone costs nothing.
      {"r6k/8/8/8/7q/8/5PPP/6K1 w - - 0 1", -11},
      // Queen alone: no king-safety term at all.
      {"7k/8/8/8/7q/8/8/6K1 w - - 0 1", 0},
      // Rights on both sides: the average of e1 (108) and the best castle square (g1, 11).
      {"qn5k/8/8/8/8/8/5PPP/R3K2R w KQ - 0 1", -59},
      {"qn5k/8/8/8/8/8/5PPP/R3K2R w - - 0 1", -108},
  };
  for (const auto& c : cases) EXPECT_EQ(king_safety_of(c.fen), c.expected) << c.fen;
}

TEST(PassedPawns, Bonus) {
  eval_test_init();
  const struct {
    const char* fen;
    Pair expected;
  } cases[] = {
      // e5 cannot advance safely (the g7 knight takes on e6); kings 4 steps from e6.
      {"8/6n1/8/4P3/8/8/K6k/8 w - - 0 1", {28, 20 + (77 * (120 + 80 - 20) + 128) / 256}},
      // Without the knight the enemy has only its king, near enough to catch the
      // pawn; e6 is free: span 180.
      {"8/8/8/4P2k/8/8/K7/8 b - - 0 1", {28, 20 + (77 * (180 + 60 - 20) + 128) / 256}},
      // Farther away the pawn runs: span 920.
      {"8/8/8/4P3/8/8/K6k/8 b - - 0 1", {28, 20 + (77 * (920 + 80 - 20) + 128) / 256}},
      // A doubled pair on the e-file is scored once, for the front pawn.
      {"8/6n1/8/4P3/8/4P3/K6k/8 w - - 0 1", {28, 20 + (77 * (120 + 80 - 20) + 128) / 256}},
      // Black's passer mirrors White's.
      {"8/k6K/8/8/4p3/8/6N1/8 b - - 0 1", {-28, -(20 + (77 * (120 + 80 - 20) + 128) / 256)}},
  };
  for (const auto& c : cases) EXPECT_EQ(passed_of(c.fen), c.expected) << c.fen;
}

TEST(PassedPawns, RunnersAndEscorts) {
  eval_test_init();
  const Square a2 = square_parse("a2"), a6 = square_parse("a6");
  const struct {
    const char* fen;
    Square pawn;
    bool unstoppable, escort;
  } cases[] = {
      {"8/8/8/8/8/8/P7/4K2k w - - 0 1", a2, true, false},  // counted from a3
      {"8/8/8/8/8/8/P7/4K2k b - - 0 1", a2, true, false},
      {"8/8/8/8/8/8/P5k1/4K3 w - - 0 1", a2, true, false},   // 6 steps: enough with the move
      {"8/8/8/8/8/8/P5k1/4K3 b - - 0 1", a2, false, false},  // one step short
      {"K7/8/8/8/8/8/P7/7k w - - 0 1", a2, false, false},    // own king in front
      {"8/1K6/P7/8/8/8/8/7k w - - 0 1", a6, true, true},
      {"8/K7/P7/8/8/8/8/7k w - - 0 1", a6, false, false},  // on the rook pawn's file
  };
  for (const auto& c : cases) {
    const Board b = board_of(c.fen);
    EXPECT_EQ(passer_unstoppable(b, c.pawn, WHITE), c.unstoppable) << c.fen;
    EXPECT_EQ(passer_king_escort(b, c.pawn, WHITE), c.escort) << c.fen;
  }
  // The unstoppable pawn's span is 920 plus the king distances from a3.
  EXPECT_EQ(passed_of("8/8/8/8/8/8/P7/4K2k w - - 0 1").second, 20);  // F = 0 on the second
  EXPECT_EQ(passed_of("8/8/8/8/P7/8/8/4K2k w - - 0 1").second,
            20 + (26 * (920 + 20 * 7 - 5 * 4) + 128) / 256);
}

// The free-push test reads the exchange's certain outcomes from the board
// before it plays the exchange out: over every pawn of every position on
// random playouts (and their children) it agrees with the exchange.
TEST(PassedPawns, FreePushAgreesWithTheExchange) {
  eval_test_init();
  int pushes = 0;
  for_each_playout_child(5, 60, [&](const Board& b, const std::string&, int) {
    for (const Colour c : COLOURS)
      for (const Square* p = b.pawn_list[c]; *p; ++p) {
        const Square to = *p + PAWN_PUSH[c];
        if (b.cells[to] != CELL_EMPTY) continue;
        ++pushes;
        ASSERT_EQ(passer_free(b, *p, c), see_not_losing(Move::make(*p, to), b))
            << fen_of(b) << " pawn on " << *p;
      }
  });
  EXPECT_GT(pushes, 100000);
}

TEST(PassedPawns, ZeroWeightRemovesTerm) {
  eval_test_init({.passed = 0});
  EXPECT_EQ(passed_of("8/6n1/8/4P3/8/8/K6k/8 w - - 0 1"), Pair(0, 0));
}

}  // namespace
