// The records of one search: its limits, how it is steered and stopped, where
// the root stands, the best line found and the progress. A search object
// (search/search.h) owns one of each.
#pragma once

#include <cstddef>
#include <cstdint>

#include "board/move.h"
#include "board/movegen.h"
#include "search/score.h"

// What the caller asks for; the search keeps its own copy, which "ponderhit"
// changes (infinite) and a single legal reply shortens (depth).
struct SearchLimits {
  bool infinite = false;  // ignore the depth and time rules until "stop" or "ponderhit"
  bool depth_limited = false;
  int depth_limit = 0;  // last iteration to complete
  bool time_limited = false;
  double time_limit_1 = 0.0;  // seconds: normal time for this move
  double time_limit_2 = 0.0;  // seconds: never to be exceeded
  // When > 0, the last iteration also of an infinite or ponder search, which
  // then ends early and leaves holding its answer to the caller.
  int depth_cap = 0;
  bool node_limited = false;
  std::int64_t node_limit = 0;  // nodes to visit at most
};

// The nodes a node limit still allows, drawn on at each periodic check.
// Searches under one limit share one budget: `spent` then becomes an atomic,
// and node_budget_draw, its only access, a fetch_add.
struct NodeBudget {
  std::int64_t limit;  // below 0: no limit
  std::int64_t spent;
};

// Adds the nodes visited since the last draw; returns how many may follow
// (0 or less: the limit is reached).
inline std::int64_t node_budget_draw(NodeBudget& budget, std::int64_t visited) {
  if (budget.limit < 0) return INT64_MAX;
  budget.spent += visited;
  return budget.limit - budget.spent;
}

struct SearchControl {
  bool can_stop;  // the first iteration is complete ("go depth 0" waits for it)
  bool stop;      // asked for by the caller's poll
  bool quit;      // the engine is quitting: the search ends at once
  int poll_countdown;
  int poll_interval;
  double last_info_time;
  NodeBudget nodes;
  std::int64_t nodes_drawn;  // the node count at the last draw on the budget
};

struct RootState {
  MoveList list;
  bool restricted;  // the list is some of the legal moves, not all
  int lines;        // best lines wanted: 1..MULTIPV_MAX, at most the root moves
  int depth;
  Move move;
  int move_pos;
  int last_value;
  bool bad_1;
  bool bad_2;
  bool change;
  bool easy;
  bool ready_to_stop;
};

// The scalars start set: a line built outside the search (a limited
// engine's chosen one) must not print a rank from a field nobody wrote.
struct BestLine {
  Move move = MOVE_NONE;
  int value = 0;
  int bound = 0;  // 0 until a line is reported
  int depth = 0;
  int multipv = 0;  // rank among several best lines, 1 = best; 0 when only one is wanted
  Move pv[HEIGHT_MAX];
};

inline constexpr int MULTIPV_MAX = 64;

// What the engine tells of a search's work, while it runs and at its end.
struct SearchStatistics {
  double time;  // seconds
  std::int64_t nodes;
  double speed;      // nodes per second
  double cpu;        // load 0..1
  double hash_fill;  // per mille of the table's entries in use
};

struct SearchTimer {
  double start_real;
  double start_cpu;
  bool running;
};

struct SearchProgress {
  SearchTimer timer;
  int max_height;
  std::int64_t nodes;
  double time;
  double speed;
  double cpu;
};

// Nodes between two periodic checks: at the slowest search speeds (crowded
// positions, sanitizer builds aside) well under a millisecond, so that a
// "stop" or a limit is seen at once.
inline constexpr int POLL_INTERVAL = 1000;

// Stack the search may use below its entry: the engine thread has 1 MiB, and
// a node treats running short of it like reaching the height limit.
inline constexpr std::ptrdiff_t SEARCH_STACK_BUDGET = 768 * 1024;

void timer_reset(SearchTimer& timer);
void timer_start(SearchTimer& timer);
double timer_elapsed_real(const SearchTimer& timer);
double timer_elapsed_cpu(const SearchTimer& timer);
double timer_cpu_load(const SearchTimer& timer);
