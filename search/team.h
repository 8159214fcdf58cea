// What the searches of one "go" share when several threads search the same
// position: the main search (on the caller's thread) decides, polls and
// reports; the helpers fill the shared table and stop when it has ended.
#pragma once

#include <atomic>
#include <cstdint>

inline constexpr int THREADS_MAX = 64;
inline constexpr int TEAM_DEPTHS = 64;  // iteration depths 1..63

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
