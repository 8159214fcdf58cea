// The platform clocks: a wrapping millisecond tick count and the calling
// thread's processor time.
#pragma once

#include <cstdint>

// Milliseconds since an arbitrary start; wraps after about 49.7 days.
std::uint32_t tick_count_ms();
// Processor time used by the calling thread, in seconds.
double thread_cpu_seconds();
