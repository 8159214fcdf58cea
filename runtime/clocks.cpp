// Clocks, numbers from text and the pseudo-random generator.
#include <cstdlib>
#include <ctime>

#include "runtime/platform/clock.h"
#include "runtime/shims.h"

double real_clock_from_tick(std::uint64_t tick) { return double(tick) * 0.001; }

double real_clock() { return real_clock_from_tick(tick_count_ms64()); }

double cpu_clock() { return thread_cpu_seconds(); }

long calendar_time() { return static_cast<long>(std::time(nullptr)); }

std::int64_t read_int64(const char* text) { return std::strtoll(text, nullptr, 10); }

namespace {

// The classic C library generator: 15-bit values from a 32-bit congruence.
std::uint32_t random_state = 1;

}  // namespace

void random_seed(unsigned seed) { random_state = seed; }

int random_next() {
  random_state = random_state * 214013u + 2531011u;
  return int((random_state >> 16) & 0x7FFF);
}
