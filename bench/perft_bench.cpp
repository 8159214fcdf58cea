// Move generation and make/unmake speed: perft of the start position and of
// Kiwipete in both counting modes. Nodes per second are in the counters.
#include <benchmark/benchmark.h>

#include "board/board.h"
#include "board/fen.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/perft.h"
#include "board/tables_init.h"

namespace {

constexpr const char* START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr const char* KIWIPETE =
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

void run_perft(benchmark::State& state, const char* fen, bool full) {
  // The comma expression runs the table setup and yields true, so the static's initialiser does
  // the work once, however often the library re-enters this function while it settles on an
  // iteration count.
  static const bool tables = (board_tables_init(), true);
  (void)tables;
  static Board board;
  board_from_fen(board, fen);
  const int depth = static_cast<int>(state.range(0));
  std::uint64_t nodes = 0;
  // The position is set up once, outside the timed loop, so the iterations count the same tree
  // only as long as perft leaves the board as it found it.
  for (auto _ : state) nodes += perft(board, depth, full);
  // kIsRate divides by the measured time of the whole run, so nodes has to be the sum over the
  // iterations: 10 iterations of 1000 nodes in 2 s give 5000.
  state.counters["nps"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

void BM_PerftStart(benchmark::State& state) { run_perft(state, START, false); }
void BM_PerftStartFull(benchmark::State& state) { run_perft(state, START, true); }
void BM_PerftKiwipete(benchmark::State& state) { run_perft(state, KIWIPETE, false); }
void BM_PerftKiwipeteFull(benchmark::State& state) { run_perft(state, KIWIPETE, true); }

// One legal-move generation and one make/unmake of each move, from Kiwipete.
void BM_GenLegalKiwipete(benchmark::State& state) {
  static const bool tables = (board_tables_init(), true);
  (void)tables;
  static Board board;
  board_from_fen(board, KIWIPETE);
  for (auto _ : state) {
    MoveList list;
    gen_legal(list, board);
    // Nothing else reads the list, so this keeps the compiler from dropping the generation.
    benchmark::DoNotOptimize(list.size);
  }
}

void BM_MakeUnmakeKiwipete(benchmark::State& state) {
  static const bool tables = (board_tables_init(), true);
  (void)tables;
  static Board board;
  board_from_fen(board, KIWIPETE);
  MoveList list;
  gen_legal(list, board);
  for (auto _ : state) {
    for (int i = 0; i < list.size; ++i) {
      UndoRecord record;
      play_move(board, list.move[i], record);
      // The list was generated once, so each move has to be undone before the next is played or
      // the rest would no longer fit the board.
      take_back_move(board, list.move[i], record);
    }
  }
  // An item is one make/unmake pair, not one pass over the list.
  state.SetItemsProcessed(state.iterations() * list.size);
}

}  // namespace

BENCHMARK(BM_PerftStart)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftStartFull)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftKiwipete)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftKiwipeteFull)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenLegalKiwipete);
BENCHMARK(BM_MakeUnmakeKiwipete);
