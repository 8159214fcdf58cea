/*
 * Implements the event as a flag under a mutex, with a condition variable to wake waiters; several
 * sets before a wait count as one.
 */
#include "runtime/platform/sync.h"

#include <chrono>

void AutoResetEvent::set() {
  std::lock_guard<std::mutex> lock(mutex_);
  signalled_ = true;
  signal_.notify_one();
}

void AutoResetEvent::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  signalled_ = false;
}

bool AutoResetEvent::wait(std::uint32_t timeout_ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The predicate absorbs spurious wake-ups and returns at once if the flag is already set.
  if (timeout_ms == WAIT_FOREVER)
    signal_.wait(lock, [this] { return signalled_; });
  else if (!signal_.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                             [this] { return signalled_; }))
    return false;
  signalled_ = false;
  return true;
}
