#include "search/output.h"

#include <cstdio>

#include "board/move.h"
#include "search/score.h"
#include "search/search.h"
#include "search/tt.h"

namespace {

// The score part of a best line, by bound (upper, lower, exact) and mate or not.
constexpr const char* SCORE_FORMAT[4][2] = {
    {"score cp %d", "score mate %d"},
    {"score cp %d upperbound", "score mate %d upperbound"},
    {"score cp %d lowerbound", "score mate %d lowerbound"},
    {"score cp %d", "score mate %d"},
};

// A statistics line at most this often, in seconds of search.
constexpr double INFO_INTERVAL = 1.0;
// "info currmove" only once a search has run this long, in seconds.
constexpr double CURRMOVE_DELAY = 1.0;

}  // namespace

void best_line_text(char* buffer, const BestLine& line, const SearchProgress& progress,
                    const Board& board) {
  char pv[512];
  pv_to_text(line.pv, board, pv, sizeof pv);
  const int mate = value_to_mate_moves(line.value);
  const int bound =
      line.bound >= BOUND_UPPER && line.bound <= BOUND_EXACT ? line.bound : BOUND_EXACT;
  char rank[24] = "";
  if (line.multipv > 0) std::snprintf(rank, sizeof rank, " multipv %d", line.multipv);
  char score[48];
  std::snprintf(score, sizeof score, SCORE_FORMAT[bound][mate != 0], mate != 0 ? mate : line.value);
  std::snprintf(buffer, BEST_LINE_TEXT_SIZE,
                "info depth %d seldepth %d%s %s time %.0f nodes %lld pv %s", line.depth,
                progress.max_height, rank, score, progress.time * 1000.0,
                static_cast<long long>(progress.nodes), pv);
}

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
  char text[160];
  std::snprintf(text, sizeof text, "info time %.0f nodes %lld nps %.0f cpuload %.0f",
                p.time * 1000.0, static_cast<long long>(p.nodes), p.speed, p.cpu * 1000.0);
  host_.report_info(text);
  std::snprintf(text, sizeof text, "info hashfull %.0f", tt_fill(tt_));
  host_.report_info(text);
}

void Search::report_current_move() {
  progress_update();
  if (progress.time < CURRMOVE_DELAY) return;
  char move[16], text[64];
  move_to_text(root.move, search_board, move, sizeof move);
  std::snprintf(text, sizeof text, "info currmove %s currmovenumber %d", move, root.move_pos + 1);
  host_.report_info(text);
}
