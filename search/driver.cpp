// The iterative-deepening driver: one "go" from book answer or depth 1 up to
// the stop rules.
#include "board/movegen.h"
#include "book/book.h"
#include "engine/options.h"
#include "engine/protocol.h"
#include "search/ordering.h"
#include "search/output.h"
#include "search/params.h"
#include "search/records.h"
#include "search/search.h"
#include "search/tt.h"

namespace {

constexpr int MAX_DEPTH = 63;
constexpr int SINGLE_REPLY_DEPTH = 4;
constexpr int EASY_MARGIN = 150;

bool may_stop() {
  return search_control.can_stop &&
         (search_control.stop || (root_state.ready_to_stop && !search_limits.infinite));
}

void iterate() {
  SearchLimits& limits = search_limits;
  RootState& root = root_state;

  // Step 4. Fresh copies, clock, table date, ordering tables, root order.
  list_copy(root.list, limits.moves);
  board_copy(search_progress.board, limits.board);
  timer_reset(search_progress.timer);
  timer_start(search_progress.timer);
  tt_next_date(the_table);
  ordering_reset();
  search_setup(root.list, search_progress.board);

  // Step 5. The iterations.
  for (int depth = 1; depth <= MAX_DEPTH; ++depth) {
    send_line("info depth %d", depth);
    root.bad_1 = false;
    root.change = false;
    board_copy(search_progress.board, limits.board);
    root_search(root.list, search_progress.board, depth, depth == 1);

    progress_update();
    const SearchProgress& p = search_progress;
    send_line("info depth %d seldepth %d time %.0f nodes %lld nps %.0f", depth, p.max_height,
              p.time * 1000.0, static_cast<long long>(p.nodes), p.speed);
    search_control.can_stop = true;

    if (depth == 1 && root.list.size >= 2 && root.list.value[0] >= root.list.value[1] + EASY_MARGIN)
      root.easy = true;
    if (depth > 1) {
      root.bad_2 = root.bad_1;
      root.bad_1 = false;
    }
    root.last_value = best_line.value;

    // Stop rules; ready_to_stop persists once set.
    if (limits.depth_limited && depth >= limits.depth_limit) root.ready_to_stop = true;
    if (limits.time_limited) {
      const double t1 = limits.time_limit_1;
      if (p.time >= t1 && !root.bad_2) root.ready_to_stop = true;
      if (p.time >= 0.2 * t1 && root.easy) root.ready_to_stop = true;
      if (p.time >= 0.6 * t1 && !root.bad_2 && !root.change) root.ready_to_stop = true;
    }
    if (may_stop()) return;
  }
}

}  // namespace

void search_run() {
  SearchLimits& limits = search_limits;

  // Step 1. The book answers without a search.
  if (option_get_bool("OwnBook") && !limits.infinite) {
    const Move m = book_choose_move(limits.board);
    if (m != MOVE_NONE) {
      best_line.move = m;
      best_line.value = 1;
      best_line.bound = BOUND_EXACT;
      best_line.depth = 1;
      best_line.pv[0] = m;
      best_line.pv[1] = MOVE_NONE;
      report_best_line();
      return;
    }
  }

  // Step 2. Legal moves; with one reply (or none) a short search is enough.
  gen_legal(limits.moves, limits.board);
  if (limits.moves.size <= 1) {
    limits.depth_limited = true;
    limits.depth_limit = SINGLE_REPLY_DEPTH;
  }

  // Step 3. The periodic check leaves the search by throwing back to here.
  // The marks are undone however the search ends, also when "quit" or a
  // fatal error unwinds through it and a later search runs on another stack.
  struct Marks {
    explicit Marks(const char* base) {
      search_stack_base = base;
      search_control.jump = true;
    }
    ~Marks() {
      search_control.jump = false;
      search_stack_base = nullptr;
    }
  };
  const char stack_mark = 0;
  const Marks marks(&stack_mark);
  try {
    iterate();
  } catch (const SearchAborted&) {
    progress_update();
  }
}
