#include "board/see.h"

#include <gtest/gtest.h>

#include <random>

#include "board/fen.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/tables_init.h"
#include "board/values.h"

namespace {

void init_tables() {
  static bool done = false;
  if (done) return;
  board_tables_init();
  done = true;
}

Board board_of(const char* fen) {
  init_tables();
  Board b;
  board_from_fen(b, fen);
  return b;
}

Square sq(const char* name) { return square_parse(name); }

TEST(See, ExchangeValues) {
  const struct {
    const char* fen;
    const char *from, *to;
    int bits;
    int expected;
  } cases[] = {
      // Pawn takes an undefended knight.
      {"4k3/8/8/3n4/4P3/8/8/4K3 w - - 0 1", "e4", "d5", 0, 325},
      // Queen takes a pawn defended by a pawn.
      {"4k3/2p5/3p4/8/8/8/3Q4/4K3 w - - 0 1", "d2", "d6", 0, -900},
      // The rook behind the moving one joins through the x-ray look.
      {"4r1k1/4r3/8/8/8/8/4R3/4R1K1 w - - 0 1", "e2", "e7", 0, 500},
      // Without it the recapture costs the rook.
      {"4r1k1/4r3/8/8/8/8/4R3/6K1 w - - 0 1", "e2", "e7", 0, 0},
      // En passant, undefended; then with a rook revealed behind the captured pawn.
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5", "d6", MOVE_EN_PASSANT_BITS, 100},
      {"4k3/8/8/3pP3/8/8/7K/3r4 w - d6 0 1", "e5", "d6", MOVE_EN_PASSANT_BITS, 0},
      // A quiet push next to the enemy king: lost alone, safe when defended
      // (the king cannot take into a capture of itself).
      {"8/3k4/8/4P3/8/8/8/4K3 w - - 0 1", "e5", "e6", 0, -100},
      {"8/3k4/8/4PP2/8/8/8/4K3 w - - 0 1", "e5", "e6", 0, 0},
      // A pawn recapture on the last rank promotes: Black's rook does not take the queen.
      {"3r1r2/2P3k1/8/8/8/8/8/K2Q4 w - - 0 1", "d1", "d8", 0, 500},
      // A promotion gains the queen minus the pawn.
      {"8/4P3/8/8/8/8/k7/4K3 w - - 0 1", "e7", "e8", PROMOTE_QUEEN_BITS, 900},
      // ... and loses it again to a defender.
      {"3q2k1/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7", "e8", PROMOTE_QUEEN_BITS, -100},
      // Black side: knight takes a pawn defended by a pawn.
      {"4k3/8/5n2/8/4P3/8/8/4K3 b - - 0 1", "f6", "e4", 0, 100},
      {"4k3/8/5n2/8/4P3/5P2/8/4K3 b - - 0 1", "f6", "e4", 0, -225},
  };
  for (const auto& c : cases) {
    const Board b = board_of(c.fen);
    const Move m = Move::make(sq(c.from), sq(c.to), c.bits);
    EXPECT_EQ(see_value(m, b), c.expected) << c.fen << " " << c.from << c.to;
    EXPECT_EQ(see_not_losing(m, b), c.expected >= 0) << c.fen << " " << c.from << c.to;
  }
}

// The shortcut test agrees with the exchange played out, for every
// pseudo-legal move along random games (captures, quiet moves, promotions,
// en passant).
TEST(See, NotLosingIsTheSignOfTheExchange) {
  std::mt19937 rng(11);
  int moves = 0;
  for (const char* fen : {
           "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
           "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
           "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
           "3r1r2/2P3k1/8/8/8/8/8/K2Q4 w - - 0 1",
           "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
       }) {
    for (int game = 0; game < 20; ++game) {
      Board b = board_of(fen);
      for (int ply = 0; ply < 80; ++ply) {
        MoveList list, pseudo;
        gen_legal(list, b);
        if (list.size == 0) break;
        // Pseudo-legal moves too (a king next to the other king, pinned men).
        gen_all_pseudo(pseudo, b);
        for (int i = 0; i < pseudo.size; ++i, ++moves)
          ASSERT_EQ(see_not_losing(pseudo.move[i], b), see_value(pseudo.move[i], b) >= 0)
              << fen << " game " << game << " ply " << ply;
        UndoRecord undo;
        play_move(b, list.move[rng() % list.size], undo);
      }
    }
  }
  EXPECT_GT(moves, 100000);
}

// Lists keep decreasing piece codes, so the cheapest attacker is taken first.
TEST(See, AttackListOrder) {
  const Board b = board_of("4k3/8/8/4p3/8/2BN4/7Q/4K3 w - - 0 1");
  AttackList list{};
  attackers_collect(list, b, sq("e5"), WHITE);
  ASSERT_EQ(list.count, 3);
  EXPECT_EQ(list.squares[0], sq("h2"));  // queen
  EXPECT_EQ(list.squares[1], sq("c3"));  // bishop
  EXPECT_EQ(list.squares[2], sq("d3"));  // knight, used first
  // Bishop takes, queen recaptures? No: knight first wins the pawn for free.
  EXPECT_EQ(see_value(Move::make(sq("c3"), sq("e5")), b), 100);
}

TEST(See, PieceValues) {
  const struct {
    int code, value;
  } cases[] = {{0, 0},    {16, 0},   {1, -1},    {2, -1},      {5, 100},     {10, 100}, {17, 325},
               {34, 325}, {65, 500}, {98, 1000}, {129, 10000}, {130, 10000}, {255, -1}};
  for (const auto& c : cases) EXPECT_EQ(PIECE_VALUE[c.code], c.value) << c.code;
}

}  // namespace
