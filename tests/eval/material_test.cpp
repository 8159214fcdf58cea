#include <gtest/gtest.h>

#include "eval_fixture.h"

namespace {

MaterialInfo material_of(const char* fen) {
  MaterialInfo m;
  material_compute(m, board_of(fen), EVAL_PARAMS_DESCRIBED, eval_context().material.weight);
  return m;
}

// The factors are filed by the side that owns the men: with rook and pawn against a bare king,
// White has 16 and Black 2.
struct EndgameCase {
  const char* fen;
  int recog, flags, mul_white, mul_black;
};

// Men besides the kings decide the class, the flags and the factors.
TEST(MaterialTable, EndgameRecords) {
  eval_test_init();
  constexpr int DC = MF_DRAW_CANDIDATE, SB = MF_SINGLE_BISHOPS;
  const EndgameCase cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", EG_NONE, 0, 16, 16},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", EG_KK, DC, 2, 2},
      {"4k3/8/8/8/8/8/8/2N1K1N1 w - - 0 1", EG_NONE, 0, 0, 2},    // two knights: 0
      {"4k3/4p3/8/8/8/8/8/2N1K1N1 w - - 0 1", EG_NONE, 0, 1, 8},  // ... against a pawn: 1
      {"4k3/8/8/8/8/8/8/3NK3 w - - 0 1", EG_KNK, DC, 0, 2},       // lone minor
      {"4k3/8/8/8/8/8/3P4/3BK3 w - - 0 1", EG_KBPK, DC, 16, 2},
      {"4kb2/8/8/8/8/8/3P4/3NK3 w - - 0 1", EG_NONE, 0, 4, 0},  // knight and pawn vs bishop
      {"4k3/8/8/8/8/8/3P4/3RK3 w - - 0 1", EG_NONE, 0, 16, 2},
      {"3rk3/8/8/8/8/8/3P4/3RK3 w - - 0 1", EG_KRPKR, 0, 16, 2},
      {"2brk3/8/8/8/8/8/3P4/2BRK3 w - - 0 1", EG_NONE, 0, 8, 2},  // bMat' = 2: 8
      {"4k3/8/8/8/8/8/8/3QK2q w - - 0 1", EG_KQKQ, 0, 0, 0},
      {"r3k3/8/8/8/8/8/8/4K2R w - - 0 1", EG_KRKR, 0, 0, 0},
      {"4kn2/8/8/8/8/8/8/2B1KB2 w - - 0 1", EG_NONE, 0, 8, 0},  // two bishops vs knight
      {"4kb2/8/8/8/8/8/8/2B1K3 w - - 0 1", EG_KBKB, DC | SB, 0, 0},
      {"4kr2/8/8/8/8/8/8/3QK3 w - - 0 1", EG_NONE, 0, 16, 2},
      {"4k3/8/8/8/8/8/p7/3QK3 w - - 0 1", EG_KQKP, 0, 16, 16},
      {"4k3/3p4/8/8/8/8/8/4K3 w - - 0 1", EG_KKP, DC, 2, 16},
      {"4k3/3pn3/8/8/8/8/8/4K3 w - - 0 1", EG_KKNP, 0, 2, 16},  // no minor/rook on White: 16
      {"4kb2/5ppp/8/8/8/8/PPPPP3/2B1K3 w - - 0 1", EG_NONE, SB, 16, 16},  // pawns 5 vs 3
      {"4kb2/5ppp/8/8/8/8/PPPPPP2/2B1K3 w - - 0 1", EG_NONE, 0, 16, 16},  // pawns 6 vs 3
  };
  for (const EndgameCase& c : cases) {
    const MaterialInfo m = material_of(c.fen);
    EXPECT_EQ(m.recog, c.recog) << c.fen;
    EXPECT_EQ(m.flags, c.flags) << c.fen;
    EXPECT_EQ(m.mul[WHITE], c.mul_white) << c.fen;
    EXPECT_EQ(m.mul[BLACK], c.mul_black) << c.fen;
  }
}

// The pawn flags belong to the side that owns the pawn, but king danger is filed under the side
// whose king is threatened: Black's queen and knight in the last row set it for White.
TEST(MaterialTable, ColourFlags) {
  eval_test_init();
  constexpr int BP = CF_BISHOPS_PAWNS, LB = CF_LONE_BISHOP_PAWNS, NP = CF_KNIGHT_PAWN,
                KD = CF_KING_DANGER;
  const struct {
    const char* fen;
    int white, black;
  } cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", KD, KD},
      {"4k3/8/8/8/8/8/3P4/3BK3 w - - 0 1", BP, 0},  // no Black piece: no lone-bishop flag
      {"4kn2/8/8/8/8/8/3P4/3BK3 w - - 0 1", BP | LB, 0},
      {"4kn2/8/8/8/8/8/3P4/2BBK3 w - - 0 1", BP, 0},  // two bishops
      {"4kb2/8/8/8/8/8/3P4/3NK3 w - - 0 1", NP, 0},
      {"4k3/8/8/8/8/8/3P4/3NK3 w - - 0 1", 0, 0},
      {"3qk3/8/8/8/8/8/8/4K3 w - - 0 1", 0, 0},  // queen alone: no danger
      {"2nqk3/8/8/8/8/8/8/4K3 w - - 0 1", KD, 0},
  };
  for (const auto& c : cases) {
    const MaterialInfo m = material_of(c.fen);
    EXPECT_EQ(m.cflags[WHITE], c.white) << c.fen;
    EXPECT_EQ(m.cflags[BLACK], c.black) << c.fen;
  }
}

// Phase runs from 0 with all pieces on the board to 256 with none. Two bishops leave 22 of 24
// units: (22*256+12)/24 = 235. Their balance is 2*325 plus 50 for the pair, 700.
TEST(MaterialTable, PhaseAndBalance) {
  eval_test_init();
  const struct {
    const char* fen;
    int phase, opening, endgame;
  } cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0, 0, 0},
      {"4k3/3p4/8/8/8/8/3PP3/4K3 w - - 0 1", 256, 80, 90},
      {"r3k3/8/8/8/8/8/8/4K2R w - - 0 1", 213, 0, 0},      // (20*256+12)/24
      {"4k3/8/8/8/8/8/8/2BBK3 w - - 0 1", 235, 700, 700},  // bishop pair
      // Four queens: raw phase below 0. 4000 - 3300 pieces - 50 pair - 8 pawns.
      {"rnbqkbnr/pppppppp/8/8/8/8/8/QQQQK3 w kq - 0 1", 0, 650 - 640, 650 - 720},
  };
  for (const auto& c : cases) {
    const MaterialInfo m = material_of(c.fen);
    EXPECT_EQ(m.phase, c.phase) << c.fen;
    EXPECT_EQ(m.opening, c.opening) << c.fen;
    EXPECT_EQ(m.endgame, c.endgame) << c.fen;
  }
}

// The "Material" weight scales only the balances, truncating toward zero.
TEST(MaterialTable, MaterialWeight) {
  const char* fen = "4k3/8/8/8/8/8/4n3/4K3 w - - 0 1";  // Black a knight up: -325
  eval_test_init();
  const MaterialInfo normal = material_of(fen);
  const struct {
    int option, weight, balance;
  } cases[] = {{0, 0, 0}, {99, 253, -321}, {100, 256, -325}, {400, 1024, -1300}};
  for (const auto& c : cases) {
    eval_test_init({.material = c.option});
    EXPECT_EQ(eval_context().material.weight, c.weight);
    MaterialInfo m = material_of(fen);
    EXPECT_EQ(m.opening, c.balance) << c.option;
    EXPECT_EQ(m.endgame, c.balance) << c.option;
    m.opening = normal.opening;
    m.endgame = normal.endgame;
    EXPECT_TRUE(m == normal) << "only the balances change, option " << c.option;
  }
}

TEST(MaterialTable, ProbeStoresAndHits) {
  eval_test_init();
  const Board b = board_of("3rk3/8/8/8/8/8/3P4/3RK3 w - - 0 1");
  MaterialInfo first, second, fresh;
  // The first probe has to miss and fill the entry, the second has to find it. The exact counts
  // below hold only if the table starts without this key and with its counters at zero.
  material_probe(eval_context().material, first, b);
  material_probe(eval_context().material, second, b);
  material_compute(fresh, b);
  EXPECT_EQ(eval_context().material.stats.probes, 2u);
  EXPECT_EQ(eval_context().material.stats.hits, 1u);
  EXPECT_EQ(first.lock, static_cast<std::uint32_t>(b.material_hash >> 32));
  // The lock is checked on its own above, against the upper half of the hash, and is copied here
  // so that the comparisons test the computed fields.
  fresh.lock = first.lock;
  EXPECT_TRUE(first == fresh);
  EXPECT_TRUE(second == fresh);
}

}  // namespace
