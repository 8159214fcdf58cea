// The search's reports to its host: when they are due and what they hold.
#include "search/search.h"
#include "search/tt.h"

namespace {

// A statistics line at most this often, in seconds of search.
constexpr double INFO_INTERVAL = 1.0;
// "info currmove" only once a search has run this long, in seconds.
constexpr double CURRMOVE_DELAY = 1.0;

}  // namespace

void Search::progress_update() {
  SearchProgress& p = progress;
  p.time = timer_elapsed_real(p.timer);
  p.speed = p.time >= 1.0 ? static_cast<double>(p.nodes) / p.time : 0.0;
  p.cpu = timer_cpu_load(p.timer);
}

SearchProgress Search::team_progress() const {
  SearchProgress p = progress;
  if (team_ == nullptr || is_helper()) return p;
  for (int i = 1; i < team_->size; ++i)
    p.nodes += team_->published[i].nodes.load(std::memory_order_relaxed);
  p.speed = p.time >= 1.0 ? static_cast<double>(p.nodes) / p.time : 0.0;
  return p;
}

void Search::report_progress() {
  // The clock first, the rest only when a line is due: the periodic check
  // runs this often.
  progress.time = timer_elapsed_real(progress.timer);
  if (progress.time < control.last_info_time + INFO_INTERVAL) return;
  progress_update();
  if (progress.time < control.last_info_time + INFO_INTERVAL) return;
  control.last_info_time = progress.time;
  const SearchProgress p = team_progress();
  host_.report_statistics({p.time, p.nodes, p.speed, p.cpu, tt_fill(tt_)});
}

void Search::report_current_move() {
  progress_update();
  if (progress.time < CURRMOVE_DELAY) return;
  host_.report_current_move(root.move, root.move_pos + 1);
}
