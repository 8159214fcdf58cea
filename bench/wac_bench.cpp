// wac_bench: tactical solve rate on an EPD suite ("bm" best moves in SAN).
//
//   wac_bench [--movetime MS | --depth N] [--first N] [EPD]
//
// Each position is searched with a fresh table, the book off; a position
// counts as solved when the engine's best move is one of its "bm" moves.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/fen.h"
#include "board/move.h"
#include "board/movegen.h"
#include "book/san.h"
#include "eval/startup.h"
#include "runtime/shims.h"
#include "search/limits.h"
#include "search/search.h"
#include "search/tt.h"

namespace {

// One usable line of the suite. The id stays empty when the line has none; best_moves keeps the
// SAN text, which is turned into moves only once the board is set up.
struct EpdRecord {
  std::string fen;
  std::string id;
  std::vector<std::string> best_moves;
};

// The four position fields, then "op args;" operations.
bool epd_parse(const std::string& line, EpdRecord& out) {
  std::istringstream in(line);
  std::string fields[4];
  // A line with fewer than four fields, a blank one included, is refused here and the caller skips
  // it.
  for (std::string& f : fields)
    if (!(in >> f)) return false;
  // EPD leaves out the two move counters that end a FEN, so fixed ones are added.
  out.fen = fields[0] + " " + fields[1] + " " + fields[2] + " " + fields[3] + " 0 1";
  std::string rest;
  std::getline(in, rest);
  std::istringstream ops(rest);
  std::string op;
  while (std::getline(ops, op, ';')) {
    std::istringstream words(op);
    std::string name, word;
    words >> name;
    if (name == "bm") {
      while (words >> word) out.best_moves.push_back(word);
    } else if (name == "id") {
      std::getline(words, word);
      // For the text ' "WAC.001"' the quotes are at 1 and 9, so 7 characters from position 2 are
      // taken. With no quote or just one, both searches return the same position and the text is
      // kept whole.
      const auto first = word.find('"'), last = word.rfind('"');
      out.id = first != last ? word.substr(first + 1, last - first - 1) : word;
    }
  }
  // A record without a "bm" move cannot be scored, so it counts as a failed parse.
  return !out.best_moves.empty();
}

int usage() {
  std::fprintf(stderr, "usage: wac_bench [--movetime MS | --depth N] [--first N] [EPD]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Zero means not given for depth and first: the search then goes by time, and the whole file is
  // read.
  int movetime_ms = 1000, depth = 0, first = 0;
  const char* path = ZEMRAK_WAC_EPD;
  for (int i = 1; i < argc; ++i) {
    // An option that comes last without its value matches none of the three branches, so its dash
    // leads to the usage text.
    const bool has_value = i + 1 < argc;
    if (!std::strcmp(argv[i], "--movetime") && has_value) {
      movetime_ms = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--depth") && has_value) {
      depth = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--first") && has_value) {
      first = std::atoi(argv[++i]);
    } else if (argv[i][0] == '-') {
      return usage();
    } else {
      path = argv[i];
    }
  }
  std::ifstream file(path);
  if (!file) {
    std::fprintf(stderr, "wac_bench: cannot read %s\n", path);
    return 1;
  }
  startup_tables_init();
  TranspositionTable table{};
  tt_alloc(table, 16);
  SearchHost silent;
  auto search = std::make_unique<Search>(table, silent);

  int tried = 0, solved = 0;
  long long nodes = 0;
  const double start = real_clock();
  std::string line;
  // The limit counts positions searched, not lines read, so skipped lines do not use it up.
  while (std::getline(file, line) && (first <= 0 || tried < first)) {
    EpdRecord epd;
    if (!epd_parse(line, epd)) continue;
    Board board;
    board_from_fen(board, epd.fen.c_str());
    MoveList moves;
    gen_legal(moves, board);
    tt_clear(table);
    search->clear_eval_cache();
    // A depth wins over a move time when both are given. The limit not in use is passed as 0, and
    // milliseconds become seconds: 1000 gives 1.0.
    const SearchLimits limits =
        depth > 0 ? fixed_limits(depth, 0.0) : fixed_limits(0, movetime_ms * 0.001);
    const SearchResult r = search->run({board, moves, limits, SearchParams{}});
    bool ok = false;
    // Any one of the listed moves is enough. Each is parsed against the root position, since SAN
    // has a meaning only together with a board.
    for (const std::string& san : epd.best_moves) ok |= san_parse(san.c_str(), board) == r.move;
    char move[MOVE_TEXT_SIZE];
    if (!move_to_text(r.move, move, sizeof move)) move[0] = '\0';
    ++tried;
    solved += ok;
    nodes += r.nodes;
    std::printf("%-9s %-7s %-6s bm", epd.id.c_str(), ok ? "solved" : "missed", move);
    for (const std::string& san : epd.best_moves) std::printf(" %s", san.c_str());
    std::printf("\n");
  }
  // This is wall time for the whole loop, so parsing, table clearing and printing are included.
  const double elapsed = real_clock() - start;
  // A file without a usable record leaves tried at 0, and the rate is then printed as 0.0 instead
  // of dividing by zero.
  std::printf("solved %d of %d (%.1f %%), %lld nodes, %.1f s\n", solved, tried,
              tried ? 100.0 * solved / tried : 0.0, nodes, elapsed);
  return 0;
}
