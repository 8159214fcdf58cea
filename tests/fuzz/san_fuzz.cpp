// The SAN reader: any text in a few positions rich in special moves denotes
// one legal move or none.
#include "board/fen.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "book/san.h"
#include "fuzz_support.h"

namespace {

// The first input byte, modulo the number of entries, picks one, so adding, removing or reordering
// entries can make a saved input run against another position.
constexpr const char* POSITIONS[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/Pp2P3/2N2Q1p/1PPBBPPP/R3K2R b KQkq a3 0 1",
    "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N w - - 0 1",
    "4k3/8/8/8/1N3N2/8/1N3N2/4K3 w - - 0 1",  // four knights reach d3
    "R6R/8/8/2Q5/5k2/8/8/R3K3 w Q - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "4k3/8/8/2pP4/8/8/8/4K3 w - c6 0 1",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  test_board_startup();
  if (size == 0) return 0;
  // With eight entries a first byte of 10 picks index 2, the position with Black to move and an en
  // passant square on a3.
  const char* fen = POSITIONS[data[0] % (sizeof POSITIONS / sizeof POSITIONS[0])];
  const std::string text = fuzz_text(data + 1, size - 1, 64);
  Board board;
  board_from_fen(board, fen);
  const std::uint64_t key = board.hash;
  const Move move = san_parse(text.c_str(), board);
  FUZZ_CHECK(board.hash == key, "the reader changed the board");
  // Text that denotes no move is a correct outcome, so only a move that was read goes on to the
  // legality check.
  if (move == MOVE_NONE) return 0;
  MoveList legal;
  gen_legal(legal, board);
  FUZZ_CHECK(list_contains(legal, move), "\"%s\" read as an illegal move", text.c_str());
  return 0;
}
