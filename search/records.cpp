#include "search/records.h"

#include <cstring>

#include "runtime/shims.h"

SearchLimits search_limits;
SearchControl search_control;
RootState root_state;
BestLine best_line;
SearchProgress search_progress;
const char* search_stack_base = nullptr;

void search_reset() {
  SearchLimits& limits = search_limits;
  limits.infinite = false;
  limits.depth_limited = false;
  limits.depth_limit = 0;
  limits.time_limited = false;
  limits.time_limit_1 = 0.0;
  limits.time_limit_2 = 0.0;

  search_control = SearchControl{false, false, false, POLL_INTERVAL, POLL_INTERVAL, 0.0};

  best_line.move = MOVE_NONE;
  best_line.value = 0;
  best_line.bound = 0;
  best_line.depth = 0;
  best_line.pv[0] = MOVE_NONE;

  search_progress.max_height = 0;
  search_progress.nodes = 0;
  search_progress.time = 0.0;
  search_progress.speed = 0.0;
  search_progress.cpu = 0.0;

  std::memset(&root_state, 0, sizeof root_state);
}

void timer_reset(SearchTimer& timer) { timer = SearchTimer{0.0, 0.0, false}; }

void timer_start(SearchTimer& timer) {
  timer.running = true;
  timer.start_real = real_clock();
  timer.start_cpu = cpu_clock();
}

double timer_elapsed_real(const SearchTimer& timer) {
  if (!timer.running) return 0.0;
  const double t = real_clock() - timer.start_real;
  return t < 0.0 ? 0.0 : t;
}

double timer_elapsed_cpu(const SearchTimer& timer) {
  if (!timer.running) return 0.0;
  const double t = cpu_clock() - timer.start_cpu;
  return t < 0.0 ? 0.0 : t;
}

double timer_cpu_load(const SearchTimer& timer) {
  const double cpu = timer_elapsed_cpu(timer);
  const double real = timer_elapsed_real(timer);
  if (cpu <= 0.0 || real <= 0.0) return 0.0;
  const double load = cpu / real;
  return load > 1.0 ? 1.0 : load;
}
