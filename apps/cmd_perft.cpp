// zemrak perft [--chess960] [--full] DEPTH [FEN]: the move-path count of a
// position, per root move in generation order. The last ply is counted from
// the legal move list unless --full makes and unmakes every leaf; --chess960
// reads and writes castling as the engine does with UCI_Chess960 on.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

constexpr int PERFT_DEPTH_MAX = 20;

// What is wrong first, then the usage.
int usage(const std::string& why) {
  std::fprintf(stderr, "zemrak perft: %s\nusage: zemrak perft [--chess960] [--full] DEPTH [FEN]\n",
               why.c_str());
  return 2;
}

bool all_digits(const std::string& word) {
  return !word.empty() && word.find_first_not_of("0123456789") == std::string::npos;
}

// The FEN's fields from the words (one argument, or one a field): four, and
// the two counters when they are numbers; what follows them goes to rest.
std::string fen_fields(const std::string& text, std::string& rest) {
  std::vector<std::string> words;
  for (std::size_t at = text.find_first_not_of(' '); at != std::string::npos;
       at = text.find_first_not_of(' ', at)) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  std::size_t fields = std::min<std::size_t>(words.size(), 4);
  while (fields < words.size() && fields < 6 && all_digits(words[fields])) ++fields;
  std::string fen;
  rest.clear();
  for (std::size_t i = 0; i < words.size(); ++i)
    (i < fields ? fen : rest) += (i == 0 || i == fields ? "" : " ") + words[i];
  return fen;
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
      return usage(std::string("unknown option ") + argv[at]);
  }
  const std::string range = "1.." + std::to_string(PERFT_DEPTH_MAX);
  if (at >= argc) return usage("DEPTH is missing (" + range + ")");
  char* end = nullptr;
  const long depth = std::strtol(argv[at], &end, 10);
  if (*argv[at] == '\0' || *end || depth < 1 || depth > PERFT_DEPTH_MAX)
    return usage("DEPTH must be " + range + ", not \"" + argv[at] + "\"");
  ++at;
  // The FEN may come as one argument or as its words; text after it is a
  // mistake (a second FEN, a depth in the wrong place), not something to drop.
  std::string words;
  for (; at < argc; ++at) words += std::string(words.empty() ? "" : " ") + argv[at];
  std::string rest;
  std::string fen = fen_fields(words, rest);
  if (!rest.empty()) return usage("text after the FEN: \"" + rest + "\"");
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
