// The platform clocks: a wrapping millisecond tick count and the calling
// thread's processor time.
#pragma once

#include <cstdint>

// Milliseconds since an arbitrary start; the 32-bit count wraps after about
// 49.7 days, the 64-bit one never in practice.
std::uint32_t tick_count_ms();
std::uint64_t tick_count_ms64();
// Processor time used by the calling thread, in seconds.
double thread_cpu_seconds();
