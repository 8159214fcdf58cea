// Search speed: fixed-depth searches from a fresh table, and the pieces of a
// node that every search pays for (picker, quiescence).
#include <benchmark/benchmark.h>

#include <memory>

#include "board/attacks.h"
#include "board/fen.h"
#include "board/movegen.h"
#include "eval/startup.h"
#include "search/limits.h"
#include "search/ordering.h"
#include "search/search.h"
#include "search/tt.h"

namespace {

constexpr const char* POSITIONS[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
};

// One table and one search object for every benchmark, as a tool keeps them.
struct Bench {
  Bench() {
    fixed_tables_init();
    tt_alloc(table, 16);
    search = std::make_unique<Search>(table, silent);
  }
  TranspositionTable table{};
  SearchHost silent;
  std::unique_ptr<Search> search;
};

Bench& bench() {
  // Built on the first call, so the table is allocated only when a benchmark that needs it runs.
  static Bench b;
  return b;
}

void BM_SearchDepth(benchmark::State& state) {
  Bench& b = bench();
  Board board;
  // The first argument picks the position and the second the depth: Args({1, 6}) searches
  // POSITIONS[1] to depth 6.
  board_from_fen(board, POSITIONS[state.range(0)]);
  MoveList moves;
  gen_legal(moves, board);
  const SearchLimits limits = fixed_limits(static_cast<int>(state.range(1)), 0.0);
  std::int64_t nodes = 0;
  for (auto _ : state) {
    // Without both clearings the second iteration would profit from what the first one stored.
    // They sit inside the timed loop, so their cost counts in the rate.
    tt_clear(b.table);
    b.search->clear_eval_cache();
    nodes += b.search->run({board, moves, limits, SearchParams{}}).nodes;
  }
  state.counters["nps"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchDepth)->Args({0, 7})->Args({1, 6})->Args({2, 10})->Unit(benchmark::kMillisecond);

void BM_PickerFullNode(benchmark::State& state) {
  Search& search = *bench().search;
  // These benchmarks do not go through run, so they prepare the search object themselves before
  // using its parts.
  search.prepare(SearchParams{});
  Board board;
  board_from_fen(board, POSITIONS[1]);
  CheckInfo check;
  // The checkers are found once before the loop, so the figure leaves their cost out.
  find_checkers(check, board);
  for (auto _ : state) {
    // A picker is used up by one pass to MOVE_NONE, so every iteration needs a new one.
    MovePicker picker;
    picker_init(picker, search.ordering, board, check, 3, MOVE_NONE);
    int n = 0;
    while (picker_next(picker) != MOVE_NONE) ++n;
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_PickerFullNode);

void BM_Quiesce(benchmark::State& state) {
  Search& search = *bench().search;
  search.prepare(SearchParams{});
  Board board;
  board_from_fen(board, POSITIONS[1]);
  search.eval.claim(board);
  Move pv[HEIGHT_MAX];
  for (auto _ : state) benchmark::DoNotOptimize(search.quiesce(board, -30000, 30000, 0, 1, pv));
}
BENCHMARK(BM_Quiesce);

}  // namespace
