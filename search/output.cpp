#include "search/output.h"

#include "board/move.h"
#include "engine/protocol.h"
#include "search/score.h"
#include "search/tt.h"

namespace {

// The six best-line formats, by bound (upper, lower, exact) and mate or not.
constexpr const char* BEST_LINE_FORMAT[4][2] = {
    {"info depth %d seldepth %d score cp %d time %.0f nodes %lld pv %s",
     "info depth %d seldepth %d score mate %d time %.0f nodes %lld pv %s"},
    {"info depth %d seldepth %d score cp %d upperbound time %.0f nodes %lld pv %s",
     "info depth %d seldepth %d score mate %d upperbound time %.0f nodes %lld pv %s"},
    {"info depth %d seldepth %d score cp %d lowerbound time %.0f nodes %lld pv %s",
     "info depth %d seldepth %d score mate %d lowerbound time %.0f nodes %lld pv %s"},
    {"info depth %d seldepth %d score cp %d time %.0f nodes %lld pv %s",
     "info depth %d seldepth %d score mate %d time %.0f nodes %lld pv %s"},
};

}  // namespace

void progress_update() {
  SearchProgress& p = search_progress;
  p.time = timer_elapsed_real(p.timer);
  p.speed = p.time >= 1.0 ? static_cast<double>(p.nodes) / p.time : 0.0;
  p.cpu = timer_cpu_load(p.timer);
}

void report_progress() {
  progress_update();
  const SearchProgress& p = search_progress;
  if (p.time < search_control.last_info_time + 1.0) return;
  search_control.last_info_time = p.time;
  send_line("info time %.0f nodes %lld nps %.0f cpuload %.0f", p.time * 1000.0,
            static_cast<long long>(p.nodes), p.speed, p.cpu * 1000.0);
  tt_report_fill(the_table);
}

void report_best_line() {
  progress_update();
  char text[512];
  pv_to_text(best_line.pv, text, sizeof text);
  const int mate = value_to_mate_moves(best_line.value);
  const int bound = best_line.bound >= BOUND_UPPER && best_line.bound <= BOUND_EXACT
                        ? best_line.bound
                        : BOUND_EXACT;
  send_line(BEST_LINE_FORMAT[bound][mate != 0], best_line.depth, search_progress.max_height,
            mate != 0 ? mate : best_line.value, search_progress.time * 1000.0,
            static_cast<long long>(search_progress.nodes), text);

  if (best_line.depth > 1) {
    if (best_line.value <= root_state.last_value - 50) {
      root_state.bad_1 = true;
      root_state.easy = false;
      root_state.ready_to_stop = false;
    } else {
      root_state.bad_1 = false;
    }
  }
}

void report_current_move() {
  progress_update();
  if (search_progress.time < 1.0) return;
  char text[16];
  move_to_text(root_state.move, text, sizeof text);
  send_line("info currmove %s currmovenumber %d", text, root_state.move_pos + 1);
}

void search_poll() {
  report_progress();
  protocol_poll();

  const SearchLimits& limits = search_limits;
  RootState& root = root_state;
  const double time = search_progress.time;
  if (limits.depth_limited && root.depth > limits.depth_limit) root.ready_to_stop = true;
  if (limits.time_limited && time >= limits.time_limit_2) root.ready_to_stop = true;
  if (limits.time_limited && time >= limits.time_limit_1 && !root.bad_1 && !root.bad_2 &&
      root.move_pos == 0)
    root.ready_to_stop = true;

  if (search_control.can_stop && (search_control.stop || (root.ready_to_stop && !limits.infinite)))
    throw SearchAborted{};
}
