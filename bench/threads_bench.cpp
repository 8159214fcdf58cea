// threads_bench: what several search threads bring, on the positions of
// "zemrak bench", each searched with a fresh 64 MB table and fresh caches.
//
//   threads_bench speed [--threads 1,2,4,8] [--seconds S]   nodes per second
//   threads_bench depth [--threads 1,4] [--depth 12]        time to the depth
//   threads_bench stop [--threads 2,4,8] [--movetime MS]    helpers' stop time
//
// --first N searches only the first N positions.
// speed: every position for S seconds (default 2) at each count; the total
// nodes over the total time, and the ratio to the first count.
// depth: the time until the iteration of that depth is complete, per
// position, with the median of the ratios to the first count.
// stop: a search of MS milliseconds (default 100) per position, three times
// each; how long the helpers took to stop after the main search had ended
// (median, 90th percentile, worst).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "apps/bench_positions.h"
#include "board/fen.h"
#include "board/movegen.h"
#include "eval/startup.h"
#include "search/limits.h"
#include "search/threads.h"
#include "search/tt.h"

namespace {

constexpr int HASH_MB = 64;
constexpr int STOP_REPEATS = 3;

struct Options {
  std::string mode;
  std::vector<int> threads;
  double seconds = 2.0;
  int depth = 12;
  double movetime = 0.1;
  int positions = BENCH_COUNT;
};

std::vector<int> counts_of(const char* text) {
  std::vector<int> counts;
  for (const char* p = text; *p != '\0';) {
    counts.push_back(std::atoi(p));
    p = std::strchr(p, ',');
    if (p == nullptr) break;
    ++p;
  }
  return counts;
}

int usage() {
  std::fprintf(stderr,
               "usage: threads_bench speed|depth|stop [--threads N,N,...] [--seconds S]"
               " [--depth D] [--movetime MS] [--first N]\n");
  return 2;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The searches of one position: a fresh table and caches, then the request.
class Bench {
 public:
  Bench() {
    tt_alloc(table_, HASH_MB);
    threads_ = std::make_unique<SearchThreads>(table_, silent_);
  }
  ~Bench() {
    threads_.reset();
    tt_free(table_);
  }
  SearchResult search(int position, int count, const SearchLimits& limits) {
    threads_->set_count(count);
    Board board;
    board_from_fen(board, BENCH_POSITIONS[position]);
    MoveList moves;
    gen_legal(moves, board);
    tt_clear(table_);
    threads_->clear_caches();
    return threads_->run({board, moves, limits, SearchParams{}});
  }
  double last_stop_wait() const { return threads_->last_stop_wait(); }
  std::int64_t main_nodes() { return threads_->main().progress.nodes; }

 private:
  TranspositionTable table_{};
  SearchHost silent_;
  std::unique_ptr<SearchThreads> threads_;
};

void speed(Bench& bench, const Options& o) {
  std::printf("threads  nodes        seconds  nodes/s     ratio\n");
  double first = 0.0;
  for (int count : o.threads) {
    long long nodes = 0;
    double time = 0.0;
    for (int i = 0; i < o.positions; ++i) {
      const SearchResult r = bench.search(i, count, fixed_limits(0, o.seconds));
      nodes += r.nodes;
      time += r.time;
    }
    const double nps = time > 0.0 ? static_cast<double>(nodes) / time : 0.0;
    if (first == 0.0) first = nps;
    std::printf("%7d  %11lld  %7.1f  %10.0f  %5.2f\n", count, nodes, time, nps,
                first > 0.0 ? nps / first : 0.0);
    std::fflush(stdout);
  }
}

// With the time, the main search's own nodes: on a machine whose cores are
// shared with other work, its ratio to one thread's shows what the helpers
// bring whatever share of the processor each thread gets.
void depth(Bench& bench, const Options& o) {
  const std::size_t n = o.threads.size();
  std::vector<std::vector<double>> times(n), nodes(n);
  std::printf("position");
  for (int count : o.threads) std::printf("  %2d thr (s)  main nodes", count);
  std::printf("\n");
  for (int i = 0; i < o.positions; ++i) {
    std::printf("%8d", i + 1);
    for (std::size_t k = 0; k < n; ++k) {
      const SearchResult r = bench.search(i, o.threads[k], fixed_limits(o.depth, 0.0));
      times[k].push_back(r.time);
      nodes[k].push_back(static_cast<double>(bench.main_nodes()));
      std::printf("  %11.3f  %10lld", r.time, static_cast<long long>(bench.main_nodes()));
    }
    std::printf("\n");
    std::fflush(stdout);
  }
  for (std::size_t k = 0; k < n; ++k) {
    std::vector<double> time_ratios, node_ratios;
    for (int i = 0; i < o.positions; ++i) {
      if (times[0][i] > 0.0) time_ratios.push_back(times[k][i] / times[0][i]);
      if (nodes[0][i] > 0.0) node_ratios.push_back(nodes[k][i] / nodes[0][i]);
    }
    double total = 0.0;
    for (double t : times[k]) total += t;
    std::printf(
        "%d threads: median %.3f s, total %.1f s; median ratios to %d threads: time %.3f, main "
        "nodes %.3f\n",
        o.threads[k], median(times[k]), total, o.threads[0], median(time_ratios),
        median(node_ratios));
  }
}

void stop(Bench& bench, const Options& o) {
  std::printf("threads  searches  median (ms)  90%% (ms)  worst (ms)\n");
  for (int count : o.threads) {
    std::vector<double> waits;
    for (int repeat = 0; repeat < STOP_REPEATS; ++repeat)
      for (int i = 0; i < o.positions; ++i) {
        bench.search(i, count, fixed_limits(0, o.movetime));
        waits.push_back(bench.last_stop_wait() * 1000.0);
      }
    std::sort(waits.begin(), waits.end());
    std::printf("%7d  %8zu  %11.3f  %8.3f  %10.3f\n", count, waits.size(), median(waits),
                waits[waits.size() * 9 / 10], waits.back());
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  Options o;
  o.mode = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return usage();
    const char* value = argv[++i];
    if (arg == "--threads")
      o.threads = counts_of(value);
    else if (arg == "--seconds")
      o.seconds = std::atof(value);
    else if (arg == "--depth")
      o.depth = std::atoi(value);
    else if (arg == "--movetime")
      o.movetime = std::atof(value) * 0.001;
    else if (arg == "--first")
      o.positions = std::atoi(value);
    else
      return usage();
  }
  if (o.threads.empty()) {
    if (o.mode == "speed") o.threads = {1, 2, 4, 8};
    if (o.mode == "depth") o.threads = {1, 4};
    if (o.mode == "stop") o.threads = {2, 4, 8};
  }
  for (int count : o.threads)
    if (count < 1 || count > THREADS_MAX) return usage();
  if (o.threads.empty() || o.seconds <= 0.0 || o.depth < 1 || o.movetime <= 0.0 ||
      o.positions < 1 || o.positions > BENCH_COUNT)
    return usage();

  fixed_tables_init();
  Bench bench;
  if (o.mode == "speed") speed(bench, o);
  if (o.mode == "depth") depth(bench, o);
  if (o.mode == "stop") stop(bench, o);
  return 0;
}
