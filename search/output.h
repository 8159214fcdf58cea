// The periodic check and the "info" lines of a running search.
#pragma once

#include "search/records.h"

// Thrown by search_poll to leave the search; caught only by search_run. The
// search frames own nothing, so unwinding them needs no clean-up.
struct SearchAborted {};

// Runs every POLL_INTERVAL nodes: statistics, input, the in-search stop rules.
void search_poll();

// Counts one node of the tree (not the root) and runs the periodic check when due.
inline void node_enter(int height) {
  ++search_progress.nodes;
  if (height > search_progress.max_height) search_progress.max_height = height;
  if (--search_control.poll_countdown <= 0) {
    search_control.poll_countdown += search_control.poll_interval;
    search_poll();
  }
}

void report_best_line();
void report_current_move();
void report_progress();
void progress_update();
