// Moves as a person types them, and the reasons a move is refused.
#include <gtest/gtest.h>

#include "move_input.h"

namespace {

// Knights on b1 and f3 both reach d2; pawn b2 and bishop e1 both take on c3;
// castling both ways; a pawn on a7 to promote.
constexpr const char* BUSY = "4k3/P7/8/8/8/2n2N2/1P6/RN2B1KR w - - 0 1";
// Both kings stand at home with both rooks, all four rights and nothing between, so White may
// castle either way.
constexpr const char* CASTLING = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";

// Each text must lead to one legal move, which is compared in coordinates. Piece letters count in
// either case, except that a small b is read as the pawn's file first: bxc3 is b2c3 while Bxc3 is
// e1c3. Castling may be typed with capital O, small o or zero, and trailing check or praise marks
// are dropped.
TEST(HostInput, ReadsStandardNotationAndCoordinates) {
  struct Case {
    const char* fen;
    const char* typed;
    const char* move;  // coordinates
  };
  const Case CASES[] = {
      {START_FEN, "Nf3", "g1f3"},    {START_FEN, "nf3", "g1f3"},   {START_FEN, "NF3", "g1f3"},
      {START_FEN, "e4", "e2e4"},     {START_FEN, "e2e4", "e2e4"},  {START_FEN, "g1f3", "g1f3"},
      {START_FEN, "Ng1-f3", "g1f3"}, {START_FEN, "Nf3+!", "g1f3"}, {CASTLING, "O-O", "e1g1"},
      {CASTLING, "0-0", "e1g1"},     {CASTLING, "o-o-o", "e1c1"},  {CASTLING, "e1g1", "e1g1"},
      {BUSY, "a8=Q", "a7a8q"},       {BUSY, "a8=q", "a7a8q"},      {BUSY, "a8N", "a7a8n"},
      {BUSY, "a7a8q", "a7a8q"},      {BUSY, "Nbd2", "b1d2"},       {BUSY, "Nfd2", "f3d2"},
      {BUSY, "N1d2", "b1d2"},        {BUSY, "bxc3", "b2c3"},       {BUSY, "Bxc3", "e1c3"},
      {BUSY, "bc3", "b2c3"},
  };
  for (const Case& c : CASES) {
    HostPosition pos;
    ASSERT_TRUE(position_from_fen(pos, c.fen)) << c.fen;
    // The kind is asserted before the move is looked at, because a refused input has a reason to
    // print but no move to compare.
    MoveInput input = read_move_input(pos, c.typed);
    ASSERT_EQ(input.kind, MoveInput::LEGAL) << c.typed << ": " << input.reason;
    EXPECT_EQ(move_text(input.move), c.move) << c.typed;
  }
}

TEST(HostInput, RefusesWithTheReason) {
  struct Case {
    const char* fen;
    const char* typed;
    const char* reason;
  };
  const Case CASES[] = {
      {BUSY, "Nd2", "two knights can go to d2: Nbd2 or Nfd2"},
      {START_FEN, "Ra3", "no rook can go to a3"},
      {"4k3/8/8/8/8/8/8/R4RK1 w - - 0 1", "Rc1", "two rooks can go to c1: Rac1 or Rfc1"},
      {START_FEN, "Nf5", "no knight can go to f5"},
      {START_FEN, "Qh5", "no queen can go to h5"},
      {START_FEN, "exd5", "there is nothing to take on d5"},
      {START_FEN, "Nd2", "your own pawn stands on d2"},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", "Qd4", "White has no queen"},
      {BUSY, "a8", "the pawn must become a piece: a8=Q, a8=R, a8=B or a8=N"},
      {BUSY, "a7a8", "the pawn must become a piece: a7a8q, a7a8r, a7a8b or a7a8n"},
      // A pawn becomes neither a king nor a pawn; the promotions are named
      // when the pawn can go there.
      {BUSY, "a8=K", "a pawn cannot become a king; type a8=Q, a8=R, a8=B or a8=N"},
      {BUSY, "a7a8k", "a pawn cannot become a king; type a7a8q, a7a8r, a7a8b or a7a8n"},
      {BUSY, "a8p", "a pawn cannot become a pawn; type a8=Q, a8=R, a8=B or a8=N"},
      {START_FEN, "e8=K", "a pawn becomes a queen, rook, bishop or knight, never a king"},
      {BUSY, "Nbe2", "no knight on the b-file can go to e2"},
      {BUSY, "Nb1e2", "the knight on b1 cannot go to e2"},
      {BUSY, "N3e2", "no knight on rank 3 can go to e2"},
      // A pinned man, and a move that ignores a check.
      {"4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1", "Nc3", "it would leave your king in check"},
      {"4k3/8/8/8/8/8/8/r3K2N w - - 0 1", "Ng3", "it does not get your king out of check"},
      {CASTLING, "e1e3", "the king on e1 cannot go to e3"},
      {CASTLING, "e3e4", "there is no piece on e3"},
      {CASTLING, "a8a7", "the rook on a8 is Black's"},
      {"4k3/8/8/8/8/8/8/R3K2R w Q - 0 1", "O-O", "the right to castle king side is lost"},
      {"4k3/8/8/8/8/8/8/RN2K2R w KQ - 0 1", "O-O-O",
       "the squares between king and rook must be empty"},
      {"4kr2/8/8/8/8/8/8/R3K2R w KQ - 0 1", "O-O",
       "the king may not cross or land on an attacked square"},
      {"2r1k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "O-O-O",
       "the king may not cross or land on an attacked square"},
      {"4k3/8/8/8/8/8/8/R3K2r w Q - 0 1", "O-O-O", "you cannot castle out of check"},
      // A small b is a pawn; the bishop that was perhaps meant is named.
      {"4k3/8/8/8/8/8/1P6/2B1K3 w - - 0 1", "be3",
       "no pawn on the b-file can go to e3 (b is the b-file; the bishop is Be3)"},
  };
  for (const Case& c : CASES) {
    HostPosition pos;
    ASSERT_TRUE(position_from_fen(pos, c.fen)) << c.fen;
    MoveInput input = read_move_input(pos, c.typed);
    EXPECT_EQ(input.kind, MoveInput::REFUSED) << c.typed;
    EXPECT_EQ(input.reason, c.reason) << c.typed;
  }
}

TEST(HostInput, CommandsAreNotMoves) {
  HostPosition pos;
  position_from_fen(pos, START_FEN);
  for (const char* word :
       {"quit", "q", "go", "new", "help", "undo", "b", "load", "save", "Ke9", "black", "back"})
    EXPECT_EQ(read_move_input(pos, word).kind, MoveInput::NOT_A_MOVE) << word;
}

}  // namespace
