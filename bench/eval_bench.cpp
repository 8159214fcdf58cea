// evaluate over a fixed set of varied positions with warm tables. Besides the
// rate it reports how often the pawn and material work was a table hit.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "board/fen.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/values.h"
#include "eval/context.h"
#include "eval/eval.h"
#include "eval/material.h"
#include "eval/pawn.h"
#include "eval/startup.h"

namespace {

// Openings, middlegames and endgames; the set adds positions from fixed
// random playouts of each.
constexpr const char* SEEDS[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 8",
    "r2qr1k1/1b1nbppp/p2p1n2/1pp1p3/4P3/2PP1N1P/PPB2PP1/RNBQR1K1 w - - 0 12",
    "2r3k1/pp3ppp/4p3/3pP3/3P4/P4N2/1P3PPP/2R3K1 b - - 1 25",
    "5rk1/ppq2ppp/2p5/8/2Q5/6P1/PP3P1P/3R2K1 b - - 0 22",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "8/5pk1/6p1/7p/7P/6P1/5PK1/8 w - - 0 40",
    "3r2k1/5ppp/8/8/8/8/r4PPP/3R2K1 w - - 0 35",
    "8/3k4/8/2b5/8/5B2/2P5/3K4 w - - 0 45",
    "6k1/5ppp/8/8/8/8/1B3PPP/6K1 w - - 0 30",
};

std::vector<Board> bench_positions() {
  fixed_tables_init();

  std::vector<Board> set;
  std::mt19937 rng(4);
  for (const char* fen : SEEDS) {
    for (int game = 0; game < 3; ++game) {
      Board b;
      board_from_fen(b, fen);
      for (int ply = 0; ply < 60; ++ply) {
        if (ply % 6 == 0) set.push_back(b);
        MoveList list;
        gen_legal(list, b);
        if (list.size == 0) break;
        UndoRecord undo;
        play_move(b, list.move[rng() % list.size], undo);
      }
    }
  }
  return set;
}

// Term by term: the same positions again would all be hits of the cache of
// whole evaluations.
void BM_Evaluate(benchmark::State& state) {
  std::vector<Board> set = bench_positions();
  EvalContext context;
  for (Board& b : set) context.claim(b);
  int sink = 0;
  for (const Board& b : set) sink += evaluate_terms(b, context);  // warm the tables
  context.material.stats = context.pawn.stats = {0, 0};
  for (auto _ : state) {
    for (const Board& b : set) sink += evaluate_terms(b, context);
    benchmark::DoNotOptimize(sink);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(set.size()));
  state.counters["positions"] = static_cast<double>(set.size());
  const HashTableStats& pawn = context.pawn.stats;
  const HashTableStats& material = context.material.stats;
  state.counters["pawn_hit_%"] = 100.0 * pawn.hits / pawn.probes;
  state.counters["material_hit_%"] = 100.0 * material.hits / material.probes;
}
BENCHMARK(BM_Evaluate);

// Every position a hit of the cache of whole evaluations: what a hit costs.
void BM_EvaluateCached(benchmark::State& state) {
  std::vector<Board> set = bench_positions();
  EvalContext context;
  for (Board& b : set) context.claim(b);
  int sink = 0;
  for (const Board& b : set) sink += evaluate(b, context);
  for (auto _ : state) {
    for (const Board& b : set) sink += evaluate(b, context);
    benchmark::DoNotOptimize(sink);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(set.size()));
}
BENCHMARK(BM_EvaluateCached);

// The pawn and material records computed from scratch: the work a table hit saves.
void BM_RecordCompute(benchmark::State& state) {
  static const std::vector<Board> set = bench_positions();
  for (auto _ : state) {
    for (const Board& b : set) {
      MaterialInfo mat;
      PawnInfo pawn;
      material_compute(mat, b);
      pawn_compute(pawn, b);
      benchmark::DoNotOptimize(mat);
      benchmark::DoNotOptimize(pawn);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(set.size()));
}
BENCHMARK(BM_RecordCompute);

}  // namespace
