// zemrak-tune fit: logistic regression of the evaluation against game
// results (mean squared error of the expected score), first the scale K with
// the described numbers, then the parameters by local search: each in turn
// one step up or down while the error falls, steps halving once a sweep finds
// nothing. Writes the result as eval/params_tuned.h.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "board/board.h"
#include "board/fen.h"
#include "eval/context.h"
#include "eval/eval.h"
#include "eval/params.h"
#include "eval/startup.h"
#include "runtime/shims.h"
#include "tools/param_handles.h"
#include "tools/positions.h"
#include "tools/tune_commands.h"

namespace {

struct FitOptions {
  std::vector<const char*> data;
  const char* out = nullptr;
  long long max_positions = 0;  // 0: all
  int threads = 4;
  unsigned seed = 1;
  int step = 4;         // the first step; halved down to 1
  double minutes = 30;  // stop after this long (the result so far is written)
  int max_sweeps = 100;
};

void fit_usage() {
  std::fprintf(stderr,
               "Usage: zemrak-tune fit --data FILE [--data FILE...] --out HEADER\n"
               "         [--positions N] [--threads N] [--seed S] [--step N] [--minutes M]\n"
               "         [--sweeps N]\n"
               "Fits the evaluation's parameters to the labelled positions (a sample of N\n"
               "drawn by the seed when --positions is given) and writes them to HEADER\n"
               "(eval/params_tuned.h) after every sweep.\n");
}

bool parse_fit(int argc, char** argv, FitOptions& o) {
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    if (!v) return false;
    ++i;
    char* end = nullptr;
    if (!std::strcmp(a, "--data")) {
      o.data.push_back(v);
    } else if (!std::strcmp(a, "--out")) {
      o.out = v;
    } else if (!std::strcmp(a, "--positions")) {
      o.max_positions = std::strtoll(v, &end, 10);
      if (*end || o.max_positions < 1) return false;
    } else if (!std::strcmp(a, "--threads")) {
      o.threads = static_cast<int>(std::strtol(v, &end, 10));
      if (*end || o.threads < 1 || o.threads > 64) return false;
    } else if (!std::strcmp(a, "--seed")) {
      o.seed = static_cast<unsigned>(std::strtoul(v, &end, 10));
      if (*end) return false;
    } else if (!std::strcmp(a, "--step")) {
      o.step = static_cast<int>(std::strtol(v, &end, 10));
      if (*end || o.step < 1 || o.step > 64) return false;
    } else if (!std::strcmp(a, "--minutes")) {
      o.minutes = std::strtod(v, &end);
      if (*end || o.minutes <= 0) return false;
    } else if (!std::strcmp(a, "--sweeps")) {
      o.max_sweeps = static_cast<int>(std::strtol(v, &end, 10));
      if (*end || o.max_sweeps < 1) return false;
    } else {
      return false;
    }
  }
  return !o.data.empty() && o.out;
}

struct Sample {
  Board board;
  float white_score;
};

// The positions split among the threads, each with its own caches; every
// pass evaluates them all with the working set as it stands.
class ErrorPass {
 public:
  ErrorPass(const std::vector<Sample>& samples, int threads, const EvalParams& working)
      : samples_(samples) {
    for (int t = 0; t < threads; ++t) {
      contexts_.push_back(std::make_unique<EvalContext>());
      eval_context_use_params(*contexts_.back(), working);
    }
  }

  // Mean squared error of the expected score, sigmoid(K x White's score / 400).
  double error(double k) {
    const int n = static_cast<int>(contexts_.size());
    std::vector<double> sums(n, 0.0);
    std::vector<std::thread> workers;
    const std::size_t chunk = (samples_.size() + n - 1) / n;
    for (int t = 0; t < n; ++t)
      workers.emplace_back([&, t] {
        EvalContext& context = *contexts_[t];
        // The entries were computed with the numbers before this pass.
        context.clear();
        const std::size_t end = std::min(samples_.size(), (t + 1) * chunk);
        double sum = 0.0;
        for (std::size_t i = t * chunk; i < end; ++i) {
          const Board& b = samples_[i].board;
          int score = evaluate_terms(b, context);
          if (b.side_to_move == BLACK) score = -score;
          const double expected = 1.0 / (1.0 + std::pow(10.0, -k * score / 400.0));
          const double d = samples_[i].white_score - expected;
          sum += d * d;
        }
        sums[t] = sum;
      });
    for (std::thread& w : workers) w.join();
    double total = 0.0;
    for (double s : sums) total += s;
    return total / static_cast<double>(samples_.size());
  }

 private:
  const std::vector<Sample>& samples_;
  std::vector<std::unique_ptr<EvalContext>> contexts_;
};

// The K of least error, by golden-section search over [0.2, 3].
double fit_k(ErrorPass& pass) {
  const double g = (std::sqrt(5.0) - 1.0) / 2.0;
  double lo = 0.2, hi = 3.0;
  double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
  double ea = pass.error(a), eb = pass.error(b);
  while (hi - lo > 0.002) {
    if (ea < eb) {
      hi = b, b = a, eb = ea, a = hi - g * (hi - lo), ea = pass.error(a);
    } else {
      lo = a, a = b, ea = eb, b = lo + g * (hi - lo), eb = pass.error(b);
    }
  }
  return (lo + hi) / 2.0;
}

bool load_samples(const FitOptions& o, std::vector<Sample>& samples) {
  std::vector<LabelledPosition> lines;
  long long bad = 0;
  for (const char* path : o.data)
    if (!read_positions(path, lines, bad)) {
      std::fprintf(stderr, "zemrak-tune fit: cannot read %s\n", path);
      return false;
    }
  if (o.max_positions > 0 && static_cast<long long>(lines.size()) > o.max_positions) {
    std::mt19937 rng(o.seed);
    std::shuffle(lines.begin(), lines.end(), rng);
    lines.resize(static_cast<std::size_t>(o.max_positions));
  }
  samples.resize(lines.size());
  std::size_t kept = 0;
  char why[160];
  for (const LabelledPosition& p : lines) {
    if (!fen_read(samples[kept].board, p.fen.c_str(), why, sizeof why)) {
      ++bad;
      continue;
    }
    samples[kept++].white_score = p.white_score;
  }
  samples.resize(kept);
  std::fprintf(stderr, "positions %zu (%lld bad lines skipped)\n", kept, bad);
  return kept > 0;
}

}  // namespace

int cmd_fit(int argc, char** argv) {
  FitOptions o;
  if (!parse_fit(argc, argv, o)) {
    fit_usage();
    return 2;
  }
  fixed_tables_init();
  std::vector<Sample> samples;
  if (!load_samples(o, samples)) return 1;

  // The working set, changed between passes: the described numbers, summed
  // from the men as any tuned set is.
  EvalParams working = EVAL_PARAMS_DESCRIBED;
  working.pst_from_board = false;
  ErrorPass pass(samples, o.threads, working);
  const double t0 = real_clock();
  const double k = fit_k(pass);
  double best = pass.error(k);
  std::fprintf(stderr, "K %.4f  error %.6f  (%.0f s)\n", k, best, real_clock() - t0);

  std::vector<ParamHandle> handles = tunable_handles(working);
  const double deadline = t0 + 60.0 * o.minutes;
  int step = o.step;
  for (int sweep = 1; sweep <= o.max_sweeps && real_clock() < deadline; ++sweep) {
    int improved = 0;
    for (std::size_t h = 0; h < handles.size() && real_clock() < deadline; ++h) {
      ParamHandle& handle = handles[h];
      for (int direction : {1, -1}) {
        handle_add(handle, direction * step);
        working = eval_params_derived(working);
        const double e = pass.error(k);
        if (e < best) {
          best = e;
          ++improved;
          break;
        }
        handle_add(handle, -direction * step);
        working = eval_params_derived(working);
      }
    }
    std::fprintf(stderr, "sweep %d  step %d  improved %d/%zu  error %.6f  (%.0f s)\n", sweep, step,
                 improved, handles.size(), best, real_clock() - t0);
    if (!write_params_header(o.out, working, k, best, samples.size())) {
      std::fprintf(stderr, "zemrak-tune fit: cannot write %s\n", o.out);
      return 1;
    }
    if (improved == 0) {
      if (step == 1) break;
      step /= 2;
    }
  }
  std::fprintf(stderr, "done: error %.6f, written to %s\n", best, o.out);
  return 0;
}
