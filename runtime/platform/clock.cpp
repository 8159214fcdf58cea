/*
 * Reads the POSIX monotonic clock, which setting the wall clock does not move, and the calling
 * thread's processor time.
 */
#include "runtime/platform/clock.h"

#include <time.h>

std::uint64_t tick_count_ms64() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // Parts of a millisecond are cut off: 2 s and 345,678,901 ns give 2345.
  return std::uint64_t(now.tv_sec) * 1000u + std::uint64_t(now.tv_nsec) / 1000000u;
}

std::uint32_t tick_count_ms() { return static_cast<std::uint32_t>(tick_count_ms64()); }

double thread_cpu_seconds() {
  timespec now{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) return 0.0;
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}
