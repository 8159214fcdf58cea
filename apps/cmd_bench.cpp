// zemrak bench [--modern] [DEPTH]: a fixed-depth search of built-in
// positions, each with a fresh table, by the described search or the modern
// one. The node total is the search's signature: it changes only when the
// search or the evaluation changes.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "apps/bench_positions.h"
#include "apps/commands.h"
#include "board/fen.h"
#include "board/move.h"
#include "board/movegen.h"
#include "eval/startup.h"
#include "runtime/shims.h"
#include "search/limits.h"
#include "search/score.h"
#include "search/search.h"
#include "search/tt.h"

namespace {

constexpr int BENCH_DEPTH_DEFAULT = 8;
// The modern search reaches this depth in about the time the described one
// takes for its default.
constexpr int BENCH_MODERN_DEPTH_DEFAULT = 11;
constexpr int BENCH_HASH_MB = 16;

}  // namespace

int cmd_bench(int argc, char** argv) {
  SearchParams params;
  if (argc > 1 && std::strcmp(argv[1], "--modern") == 0) {
    params.modern = true;
    --argc;
    ++argv;
  }
  int depth = params.modern ? BENCH_MODERN_DEPTH_DEFAULT : BENCH_DEPTH_DEFAULT;
  if (argc > 1) {
    depth = std::atoi(argv[1]);
    if (depth < 1 || depth > 63) {
      std::fprintf(stderr, "zemrak bench: DEPTH must be 1..63\n");
      return 2;
    }
  }
  fixed_tables_init();
  TranspositionTable table{};
  tt_alloc(table, BENCH_HASH_MB);
  SearchHost silent;
  // One search object for all positions: its evaluation tables stay warm.
  auto search = std::make_unique<Search>(table, silent);

  long long total_nodes = 0;
  const double start = real_clock();
  for (int i = 0; i < BENCH_COUNT; ++i) {
    Board board;
    board_from_fen(board, BENCH_POSITIONS[i]);
    MoveList moves;
    gen_legal(moves, board);
    tt_clear(table);
    search->clear_eval_cache();
    const SearchResult r = search->run({board, moves, fixed_limits(depth, 0.0), params});
    char move[MOVE_TEXT_SIZE];
    if (!move_to_text(r.move, move, sizeof move)) move[0] = '\0';
    total_nodes += r.nodes;
    // A mate as the UCI lines show it: "mate N" in moves, negative when mated.
    char score[24];
    if (is_mate_value(r.value))
      std::snprintf(score, sizeof score, "mate %d", value_to_mate_moves(r.value));
    else
      std::snprintf(score, sizeof score, "%d", r.value);
    std::printf("%2d/%d  bestmove %-6s score %7s  nodes %10lld  %s\n", i + 1, BENCH_COUNT, move,
                score, static_cast<long long>(r.nodes), BENCH_POSITIONS[i]);
  }
  search.reset();
  tt_free(table);
  const double elapsed = real_clock() - start;
  const double nps = elapsed > 0.0 ? static_cast<double>(total_nodes) / elapsed : 0.0;
  std::printf("%lld nodes %.0f nps\n", total_nodes, nps);
  return 0;
}
