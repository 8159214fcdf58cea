// zemrak perft [--chess960] [--full] DEPTH [FEN]: the move-path count of a
// position, per root move in generation order. The last ply is counted from
// the legal move list unless --full makes and unmakes every leaf; --chess960
// reads and writes castling as the engine does with UCI_Chess960 on.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "apps/commands.h"
#include "apps/tool_backend.h"
#include "board/board.h"
#include "board/fen.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/perft.h"
#include "board/tables_init.h"
#include "engine/protocol.h"
#include "runtime/backend.h"
#include "runtime/engine_thread.h"
#include "runtime/shims.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: zemrak perft [--chess960] [--full] DEPTH [FEN]\n");
  return 2;
}

int run(int depth, bool full, bool chess960, const std::string& fen) {
  board_tables_init();
  Board board;
  char why[200];
  if (!fen_read(board, fen.c_str(), why, sizeof why, chess960)) {
    std::fprintf(stderr, "zemrak perft: %s\n", why);
    return 2;
  }
  const double start = real_clock();
  MoveList list;
  gen_legal(list, board);
  std::uint64_t total = 0;
  for (int i = 0; i < list.size; ++i) {
    const Move move = list.move[i];
    UndoRecord record;
    play_move(board, move, record);
    const std::uint64_t nodes = perft(board, depth - 1, full);
    take_back_move(board, move, record);
    char text[MOVE_TEXT_SIZE];
    move_to_text(move, board, text, sizeof text);
    std::printf("%s: %llu\n", text, static_cast<unsigned long long>(nodes));
    total += nodes;
  }
  const double seconds = real_clock() - start;
  std::printf("\nNodes searched: %llu\n", static_cast<unsigned long long>(total));
  std::printf("Time: %.3f s, %.0f nodes/second (%s)\n", seconds,
              seconds > 0 ? static_cast<double>(total) / seconds : 0.0,
              full ? "every leaf made" : "last ply counted from the move list");
  return 0;
}

}  // namespace

int cmd_perft(int argc, char** argv) {
  int at = 1;
  bool full = false, chess960 = false;
  for (; at < argc && argv[at][0] == '-' && argv[at][1] == '-'; ++at) {
    if (!std::strcmp(argv[at], "--full"))
      full = true;
    else if (!std::strcmp(argv[at], "--chess960"))
      chess960 = true;
    else
      return usage();
  }
  if (at >= argc) return usage();
  char* end = nullptr;
  const long depth = std::strtol(argv[at], &end, 10);
  if (*end || depth < 1 || depth > 20) return usage();
  ++at;
  // The FEN may come as one argument or as its words.
  std::string fen;
  for (; at < argc; ++at) {
    if (!fen.empty()) fen += ' ';
    fen += argv[at];
  }
  if (fen.empty()) fen = STARTPOS_FEN;

  ToolBackend backend;
  backend_install(&backend);
  try {
    const int code = run(static_cast<int>(depth), full, chess960, fen);
    backend_install(nullptr);
    return code;
  } catch (const EngineThreadExit& exit) {
    backend_install(nullptr);
    return exit.code;
  }
}
