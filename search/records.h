// The records of one search: what "go" asks for, how the search is steered
// and stopped, where the root stands, the best line found and the progress.
// One global instance of each, owned by the engine thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "board/board.h"
#include "board/move.h"
#include "board/movegen.h"
#include "search/score.h"

struct SearchLimits {
  Board board;     // the game position; "position" sets it, the search copies it
  MoveList moves;  // legal moves of board, generated at the start of each search
  bool infinite;   // ignore the depth and time rules until "stop" or "ponderhit"
  bool depth_limited;
  int depth_limit;  // last iteration to complete
  bool time_limited;
  double time_limit_1;  // seconds: normal time for this move
  double time_limit_2;  // seconds: never to be exceeded
};

struct SearchControl {
  bool jump;  // the driver's exit target is set (the exit itself is SearchAborted)
  bool can_stop;
  bool stop;
  int poll_countdown;
  int poll_interval;
  double last_info_time;
};

struct RootState {
  MoveList list;
  int depth;
  Move move;
  int move_pos;
  int move_count;
  int last_value;
  bool bad_1;
  bool bad_2;
  bool change;
  bool easy;
  bool ready_to_stop;
};

struct BestLine {
  Move move;
  int value;
  int bound;  // 0 until a line is reported
  int depth;
  Move pv[HEIGHT_MAX];
};

struct SearchTimer {
  double start_real;
  double start_cpu;
  bool running;
};

struct SearchProgress {
  Board board;  // the board actually searched
  SearchTimer timer;
  int max_height;
  std::int64_t nodes;
  double time;
  double speed;
  double cpu;
};

inline constexpr int POLL_INTERVAL = 10000;

// Stack the search may use below search_run: the engine thread has 1 MiB, and
// a node treats running short of it like reaching the height limit.
inline constexpr std::ptrdiff_t SEARCH_STACK_BUDGET = 768 * 1024;
extern const char* search_stack_base;  // set by search_run; null outside it
inline bool search_stack_low() {
  const char here = 0;
  return search_stack_base != nullptr && reinterpret_cast<std::intptr_t>(search_stack_base) -
                                                 reinterpret_cast<std::intptr_t>(&here) >
                                             SEARCH_STACK_BUDGET;
}

extern SearchLimits search_limits;
extern SearchControl search_control;
extern RootState root_state;
extern BestLine best_line;
extern SearchProgress search_progress;

// Clears limits, control, best line, progress counters and root state; the
// board, its legal moves and the timer stay as they are.
void search_reset();

void timer_reset(SearchTimer& timer);
void timer_start(SearchTimer& timer);
double timer_elapsed_real(const SearchTimer& timer);
double timer_elapsed_cpu(const SearchTimer& timer);
double timer_cpu_load(const SearchTimer& timer);
