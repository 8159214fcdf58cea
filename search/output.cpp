#include "search/output.h"

#include <cstdio>

#include "board/move.h"
#include "search/score.h"
#include "search/search.h"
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
  std::snprintf(buffer, BEST_LINE_TEXT_SIZE, BEST_LINE_FORMAT[bound][mate != 0], line.depth,
                progress.max_height, mate != 0 ? mate : line.value, progress.time * 1000.0,
                static_cast<long long>(progress.nodes), pv);
}

void Search::progress_update() {
  SearchProgress& p = progress;
  p.time = timer_elapsed_real(p.timer);
  p.speed = p.time >= 1.0 ? static_cast<double>(p.nodes) / p.time : 0.0;
  p.cpu = timer_cpu_load(p.timer);
}

void Search::report_progress() {
  // The clock first, the rest only when a line is due: the periodic check
  // runs this often.
  progress.time = timer_elapsed_real(progress.timer);
  if (progress.time < control.last_info_time + INFO_INTERVAL) return;
  progress_update();
  const SearchProgress& p = progress;
  control.last_info_time = p.time;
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
