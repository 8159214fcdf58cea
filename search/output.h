// The periodic check and the "info" lines of a running search.
#pragma once

// Thrown by search_poll to leave the search; caught only by search_run. The
// search frames own nothing, so unwinding them needs no clean-up.
struct SearchAborted {};

// Runs every POLL_INTERVAL nodes: statistics, input, the in-search stop rules.
void search_poll();

// Counts one node of the tree and runs the periodic check when it is due.
void node_enter(int height);

void report_best_line();
void report_current_move();
void report_progress();
void progress_update();
