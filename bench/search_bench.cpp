// Search speed: fixed-depth searches from a fresh table, and the pieces of a
// node that every search pays for (picker, quiescence).
#include <benchmark/benchmark.h>

#include "board/attacks.h"
#include "board/fen.h"
#include "search/ordering.h"
#include "search/params.h"
#include "search/records.h"
#include "search/search.h"
#include "search/standalone.h"
#include "search/tt.h"

namespace {

constexpr const char* POSITIONS[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
};

void init() {
  static bool done = (search_standalone_init(16), true);
  (void)done;
}

void BM_SearchDepth(benchmark::State& state) {
  init();
  const char* fen = POSITIONS[state.range(0)];
  std::int64_t nodes = 0;
  for (auto _ : state) {
    board_from_fen(search_limits.board, fen);
    tt_clear(the_table);
    search_reset();
    search_limits.depth_limited = true;
    search_limits.depth_limit = static_cast<int>(state.range(1));
    search_run();
    nodes += search_progress.nodes;
  }
  state.counters["nps"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchDepth)->Args({0, 7})->Args({1, 6})->Args({2, 10})->Unit(benchmark::kMillisecond);

void BM_PickerFullNode(benchmark::State& state) {
  init();
  ordering_reset();
  Board board;
  board_from_fen(board, POSITIONS[1]);
  CheckInfo check;
  find_checkers(check, board);
  for (auto _ : state) {
    MovePicker picker;
    picker_init(picker, board, check, 3, MOVE_NONE);
    int n = 0;
    while (picker_next(picker) != MOVE_NONE) ++n;
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_PickerFullNode);

void BM_Quiesce(benchmark::State& state) {
  init();
  search_reset();  // no stop pending from an earlier search
  search_params_load(search_params);
  Board board;
  board_from_fen(board, POSITIONS[1]);
  Move pv[HEIGHT_MAX];
  for (auto _ : state) benchmark::DoNotOptimize(quiesce(board, -30000, 30000, 0, 1, pv));
}
BENCHMARK(BM_Quiesce);

}  // namespace
