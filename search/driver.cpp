// The iterative-deepening driver: one request from the book answer or depth 1
// up to the stop rules.
#include <cstdio>
#include <cstring>

#include "search/ordering.h"
#include "search/search.h"
#include "search/tt.h"

namespace {

constexpr int MAX_DEPTH = 63;
// With one legal reply (or none) a short search still finds the value to show.
constexpr int SINGLE_REPLY_DEPTH = 4;
// At depth 1, a best move this far above the second is an easy move.
constexpr int EASY_MARGIN = 150;
// The value a book answer reports.
constexpr int BOOK_VALUE = 1;

}  // namespace

Search::Search(TranspositionTable& table, SearchHost& host) : tt_(table), host_(host) {
  std::memset(&progress, 0, sizeof progress);
  reset();
}

void Search::reset() {
  // The timer stays: a book answer shows what it reads.
  control = SearchControl{false, false, false, POLL_INTERVAL, POLL_INTERVAL, 0.0, {-1, 0}, 0};
  best_line.move = MOVE_NONE;
  best_line.value = 0;
  best_line.bound = 0;
  best_line.depth = 0;
  best_line.pv[0] = MOVE_NONE;
  progress.max_height = 0;
  progress.nodes = 0;
  progress.time = 0.0;
  progress.speed = 0.0;
  progress.cpu = 0.0;
  std::memset(&root, 0, sizeof root);
}

void Search::prepare(const SearchParams& search_params) {
  reset();
  limits = SearchLimits{};
  params = search_params;
  ordering_reset(ordering);
}

void Search::clear_caches() { eval.clear(); }

SearchResult Search::run(const SearchRequest& request) {
  reset();
  limits = request.limits;
  params = request.params;

  if (request.book_move != MOVE_NONE) {
    answer_book_move(request.book_move);
    return result();
  }
  if (limits.node_limited) {
    control.nodes.limit = limits.node_limit < 0 ? 0 : limits.node_limit;
    // The root counts without a check: a limit of 0 is seen at the first node below it.
    control.poll_countdown = next_poll_countdown(control.nodes.limit > 0 ? control.nodes.limit : 1);
  }
  // A caller's restriction to one move is not a single reply: it is searched
  // as deep as asked.
  if (request.moves.size <= 1 && !request.restricted) {
    limits.depth_limited = true;
    limits.depth_limit = SINGLE_REPLY_DEPTH;
  }

  // The periodic check leaves the search by throwing back to here. The stack
  // mark is undone however the search ends, also when a fatal error unwinds
  // through it and a later search runs on another stack.
  struct StackMark {
    explicit StackMark(Search& s, const char* base) : search(s) { search.stack_base = base; }
    ~StackMark() { search.stack_base = nullptr; }
    Search& search;
  };
  const char here = 0;
  const StackMark mark(*this, &here);
  try {
    iterate(request);
  } catch (const Aborted&) {
  }
  progress_update();
  return result();
}

void Search::answer_book_move(Move move) {
  best_line.move = move;
  best_line.value = BOOK_VALUE;
  best_line.bound = BOUND_EXACT;
  best_line.depth = 1;
  best_line.pv[0] = move;
  best_line.pv[1] = MOVE_NONE;
  progress_update();
  host_.report_line(best_line, progress);
  progress_update();
}

void Search::iterate(const SearchRequest& request) {
  // Fresh copies, clock, table date, ordering tables, root order.
  list_copy(root.list, request.moves);
  root.restricted = request.restricted;
  board_copy(search_board, request.board);
  timer_reset(progress.timer);
  timer_start(progress.timer);
  tt_next_date(tt_);
  ordering_reset(ordering);
  order_root_moves();

  char text[128];
  const int last =
      limits.depth_cap > 0 && limits.depth_cap < MAX_DEPTH ? limits.depth_cap : MAX_DEPTH;
  for (int depth = 1; depth <= last; ++depth) {
    std::snprintf(text, sizeof text, "info depth %d", depth);
    host_.report_info(text);
    root.bad_1 = false;
    root.change = false;
    board_copy(search_board, request.board);
    root_search(root.list, search_board, depth, depth == 1);

    progress_update();
    const SearchProgress& p = progress;
    std::snprintf(text, sizeof text, "info depth %d seldepth %d time %.0f nodes %lld nps %.0f",
                  depth, p.max_height, p.time * 1000.0, static_cast<long long>(p.nodes), p.speed);
    host_.report_info(text);
    control.can_stop = true;

    if (depth == 1 && root.list.size >= 2 && root.list.value[0] >= root.list.value[1] + EASY_MARGIN)
      root.easy = true;
    if (depth > 1) {
      root.bad_2 = root.bad_1;
      root.bad_1 = false;
    }
    root.last_value = best_line.value;

    iteration_stop_rules(depth);
    if (may_stop()) return;
  }
}

SearchResult Search::result() const {
  SearchResult r;
  r.move = best_line.move;
  r.ponder = best_line.move != MOVE_NONE && best_line.move == best_line.pv[0] &&
                     move_is_valid(best_line.pv[1])
                 ? best_line.pv[1]
                 : MOVE_NONE;
  r.value = best_line.value;
  r.depth = best_line.depth;
  r.nodes = progress.nodes;
  r.max_height = progress.max_height;
  r.time = progress.time;
  r.speed = progress.speed;
  r.cpu = progress.cpu;
  r.quit = control.quit;
  pv_copy(r.pv, best_line.pv);
  // Stopped before any root move had a value: the first of the ordered list.
  if (r.move == MOVE_NONE && root.list.size > 0) {
    r.move = root.list.move[0];
    r.pv[0] = r.move;
    r.pv[1] = MOVE_NONE;
  }
  return r;
}
