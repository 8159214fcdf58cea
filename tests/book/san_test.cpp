// SAN as PGN files write it, read against the legal moves.
#include "book/san.h"

#include "book_fixture.h"

namespace {

constexpr const char* KIWIPETE =
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

TEST(San, ReadsTheMovesOfThePosition) {
  struct Case {
    const char* fen;
    const char* san;
    const char* expected;  // coordinate text, "" for no move
  };
  const Case cases[] = {
      {START_FEN, "e4", "e2e4"},
      {START_FEN, "Nf3", "g1f3"},
      {START_FEN, "Nf3+!?", "g1f3"},  // marks are cut
      {START_FEN, "e2e4", "e2e4"},    // coordinate text
      {START_FEN, "Ng1-f3", "g1f3"},  // long algebraic
      {START_FEN, "e5", ""},
      {START_FEN, "Ke2", ""},
      {START_FEN, "Nf4", ""},
      {START_FEN, "xyz", ""},
      {START_FEN, "", ""},
      {KIWIPETE, "O-O", "e1g1"},
      {KIWIPETE, "0-0-0", "e1c1"},
      {KIWIPETE, "O-O-O#", "e1c1"},
      {KIWIPETE, "Bxa6", "e2a6"},
      {KIWIPETE, "Nxf7", "e5f7"},
      {KIWIPETE, "dxe6", "d5e6"},
      {KIWIPETE, "Qxf6", "f3f6"},
      {KIWIPETE, "gxh3", "g2h3"},
      {KIWIPETE, "Rb1", "a1b1"},
      {KIWIPETE, "Nb5", "c3b5"},
      // Two knights can reach d3? No: only e5. Two rooks: a1 and h1 both reach f1? Only h1.
      {KIWIPETE, "Rf1", "h1f1"},
      {"4k3/8/8/8/8/8/8/R3K2R w - - 0 1", "Rd1", "a1d1"},
      {"4k3/8/8/8/8/8/8/R4RK1 w - - 0 1", "Rc1", ""},  // ambiguous
      {"4k3/8/8/8/8/8/8/R4RK1 w - - 0 1", "Rac1", "a1c1"},
      {"4k3/8/8/8/8/8/8/R4RK1 w - - 0 1", "Rfc1", "f1c1"},
      {"4k3/8/8/8/R7/8/8/R5K1 w - - 0 1", "R1a2", "a1a2"},
      {"4k3/8/8/8/R7/8/8/R5K1 w - - 0 1", "R4a2", "a4a2"},
      {"4k3/8/8/8/R7/8/8/R5K1 w - - 0 1", "Ra2", ""},
      // Promotions, with and without "=", captures, and the pawn that needs a piece.
      {"1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a8=Q", "a7a8q"},
      {"1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a8N", "a7a8n"},
      {"1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "axb8=R+", "a7b8r"},
      {"1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a8", ""},
      {"1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a8=K", ""},
      // En passant, and "b" the file against "B" the bishop.
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "exd6", "e5d6"},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "exd6e.p.", "e5d6"},
      {"4k3/8/8/8/8/2n5/1P1B4/4K3 w - - 0 1", "bxc3", "b2c3"},
      {"4k3/8/8/8/8/2n5/1P1B4/4K3 w - - 0 1", "Bxc3", "d2c3"},
  };
  for (const Case& c : cases) {
    Board board = board_of(c.fen);
    const Move move = san_parse(c.san, board);
    EXPECT_EQ(move == MOVE_NONE ? "" : text_of(move), c.expected) << c.fen << "  " << c.san;
  }
}

}  // namespace
