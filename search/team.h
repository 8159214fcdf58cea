// What the searches of one "go" share when several threads search the same
// position: the main search (on the caller's thread) decides, polls and
// reports; the helpers fill the shared table and stop when it has ended.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

inline constexpr int THREADS_MAX = 64;
inline constexpr int TEAM_DEPTHS = 64;  // iteration depths 1..63
// How many depths a helper may be ahead of the main search. Far deeper
// bounds in the table (an ending a helper runs through in no time) make the
// main search's null-window tests fail high where its own re-search at its
// depth fails low, again and again.
inline constexpr int HELPER_LEAD_MAX = 2;

class SearchTeam {
 public:
  virtual ~SearchTeam() = default;
  // Called by the main search once the table's date for this search is set,
  // before its first iteration.
  virtual void start_helpers() = 0;

  int size = 1;  // searches, the main one included
  // Set once the main search has ended; a helper leaves at its next check.
  std::atomic<bool> stop{false};
  // How many searches are on each iteration depth: a helper skips a depth
  // that half of the team already searches.
  std::atomic<int> on_depth[TEAM_DEPTHS] = {};

  // The main search's iteration; a helper too far ahead waits for it to
  // change (or for the stop), both told under the mutex.
  std::atomic<int> main_depth{0};
  std::mutex depth_mutex;
  std::condition_variable depth_changed;
  // Sets the main search's depth, or the stop, and wakes the waiting helpers.
  void tell_main_depth(int depth) {
    {
      const std::lock_guard<std::mutex> lock(depth_mutex);
      main_depth.store(depth, std::memory_order_relaxed);
    }
    depth_changed.notify_all();
  }
  void tell_stop() {
    {
      const std::lock_guard<std::mutex> lock(depth_mutex);
      stop.store(true, std::memory_order_relaxed);
    }
    depth_changed.notify_all();
  }
  // Waits until depth is within the lead allowed; false once stopped.
  bool wait_for_main(int depth) {
    std::unique_lock<std::mutex> lock(depth_mutex);
    depth_changed.wait(lock, [this, depth] {
      return stop.load(std::memory_order_relaxed) ||
             depth <= main_depth.load(std::memory_order_relaxed) + HELPER_LEAD_MAX;
    });
    return !stop.load(std::memory_order_relaxed);
  }
  // Nodes taken from a node limit by all members together: each takes a
  // share before it visits them, so that all together stay within the limit.
  alignas(64) std::atomic<std::int64_t> nodes_spent{0};
  // Each member's node count as it last published it (the main search's own
  // count is always current).
  struct alignas(64) Count {
    std::atomic<std::int64_t> nodes{0};
  };
  Count published[THREADS_MAX];
};
