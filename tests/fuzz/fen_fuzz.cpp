// The FEN reader and the set-up: any text either is refused or gives a board
// whose every legal move can be played and taken back with all invariants
// kept, and whose FEN reads back as the same position.
#include <cstring>

#include "board/consistency.h"
#include "board/fen.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "fuzz_support.h"

namespace {

bool read_board(Board& board, const char* text) {
  char why[256];
  return fen_read(board, text, why, sizeof why);
}

void check_consistent(const Board& board, const char* where) {
  char why[256] = "";
  FUZZ_CHECK(board_is_consistent(board, why, sizeof why), "%s: %s", where, why);
}

// Every legal move and, one ply deeper, every reply: played, checked and
// taken back.
void walk(Board& board, int depth) {
  MoveList legal;
  gen_legal(legal, board);
  for (int i = 0; i < legal.size; ++i) {
    const Move move = static_cast<Move>(legal.move[i]);
    const std::uint64_t before = board.hash;
    UndoRecord record;
    play_move(board, move, record);
    check_consistent(board, "after a legal move");
    FUZZ_CHECK(board_last_move_legal(board), "a legal move leaves its king attacked");
    if (depth > 1) walk(board, depth - 1);
    take_back_move(board, move, record);
    FUZZ_CHECK(board.hash == before, "take back restores another key");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  test_board_startup();
  const std::string text = fuzz_text(data, size, 256);
  static Board untouched = [] {
    Board b;
    board_from_fen(b, "4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    return b;
  }();
  Board board;
  board_copy(board, untouched);
  if (!read_board(board, text.c_str())) {
    FUZZ_CHECK(std::memcmp(&board, &untouched, sizeof board) == 0, "a refusal changed the board");
    return 0;
  }
  check_consistent(board, "after set-up");
  char fen[FEN_BUFFER_SIZE];
  FUZZ_CHECK(fen_write(board, fen, sizeof fen), "fen_write");
  Board again;
  FUZZ_CHECK(read_board(again, fen), "its own FEN is refused: %s", fen);
  FUZZ_CHECK(again.hash == board.hash, "FEN round trip changes the key: %s", fen);
  walk(board, 2);
  return 0;
}
