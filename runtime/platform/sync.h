// Mutual exclusion, auto-reset events and atomic exchange.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "runtime/platform/thread.h"

// An in-process lock; lock()/unlock() let std::lock_guard hold it too.
class CriticalSection {
 public:
  void enter() { mutex_.lock(); }
  void leave() { mutex_.unlock(); }
  void lock() { enter(); }
  void unlock() { leave(); }

 private:
  std::mutex mutex_;
};

// A latch that releases one waiter per set() and closes again by itself. A set
// with no waiter is kept until the next wait, so no wake-up is lost.
class AutoResetEvent {
 public:
  explicit AutoResetEvent(bool signalled = false) : signalled_(signalled) {}
  void set();
  void reset();
  // True when the event was signalled (and is now reset); false on time-out.
  bool wait(std::uint32_t timeout_ms = WAIT_FOREVER);

 private:
  std::mutex mutex_;
  std::condition_variable signal_;
  bool signalled_;
};

// Stores value and returns the previous one, as one indivisible step.
template <class T>
T atomic_exchange_value(std::atomic<T>& target, T value) {
  return target.exchange(value, std::memory_order_acq_rel);
}
