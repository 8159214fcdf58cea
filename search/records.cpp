/*
 * Measures a search's real and CPU time as the difference from clock readings taken at the start;
 * a timer that is not running reads zero.
 */
#include "search/records.h"

#include "runtime/shims.h"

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
  // CPU time of 3.0 s over 2.0 s real gives 1.5, capped so the load stays within 0..1.
  return load > 1.0 ? 1.0 : load;
}
