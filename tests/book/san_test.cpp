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

// Written SAN: the marks, captures, promotions, castling and the shortest
// origin that tells two men apart.
TEST(San, WritesTheMovesOfThePosition) {
  struct Case {
    const char* fen;
    const char* move;  // coordinate text
    const char* san;
  };
  const Case cases[] = {
      {START_FEN, "g1f3", "Nf3"},
      {START_FEN, "e2e4", "e4"},
      {KIWIPETE, "e1g1", "O-O"},
      {KIWIPETE, "e1c1", "O-O-O"},
      {KIWIPETE, "d5e6", "dxe6"},
      {KIWIPETE, "e2a6", "Bxa6"},
      {"4k3/8/8/8/8/8/8/R4RK1 w - - 0 1", "a1c1", "Rac1"},
      {"4k3/8/8/8/R7/8/8/R5K1 w - - 0 1", "a1a2", "R1a2"},
      {"4k3/8/8/8/8/Q7/8/Q1Q3K1 w - - 0 1", "a1b2", "Qa1b2"},
      {"1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7b8r", "axb8=R+"},
      {"1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8n", "a8=N"},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", "exd6"},
      {"r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4", "h5f7", "Qxf7#"},
  };
  for (const Case& c : cases) {
    Board board = board_of(c.fen);
    const Move move = san_parse(c.move, board);
    ASSERT_NE(move, MOVE_NONE) << c.fen << "  " << c.move;
    EXPECT_EQ(san_write(move, board), c.san) << c.fen << "  " << c.move;
  }
}

// Every legal move's SAN reads back as that move, and writing leaves the
// board as it was.
TEST(San, WrittenMovesReadBack) {
  for (const char* fen : {START_FEN, KIWIPETE, "4k3/8/8/8/8/Q7/8/Q1Q3K1 w - - 0 1",
                          "1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1"}) {
    Board board = board_of(fen);
    const std::uint64_t hash = board.hash;
    MoveList legal;
    gen_legal(legal, board);
    for (int i = 0; i < legal.size; ++i) {
      const std::string san = san_write(legal.move[i], board);
      EXPECT_EQ(san_parse(san.c_str(), board), legal.move[i]) << fen << "  " << san;
      EXPECT_EQ(board.hash, hash);
    }
  }
}

}  // namespace
