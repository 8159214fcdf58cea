// The iterative-deepening driver: one request from the book answer or depth 1
// up to the stop rules.
#include <atomic>
#include <cstring>

#include "eval/params_tuned.h"
#include "search/modern.h"
#include "search/modern_order.h"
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

// Marks one search as being on an iteration depth for as long as it is,
// also when the search leaves the iteration by throwing.
class DepthClaim {
 public:
  DepthClaim(SearchTeam* team, int depth) : on_(team ? &team->on_depth[depth] : nullptr) {
    if (on_) on_->fetch_add(1, std::memory_order_relaxed);
  }
  ~DepthClaim() {
    if (on_) on_->fetch_sub(1, std::memory_order_relaxed);
  }
  DepthClaim(const DepthClaim&) = delete;
  DepthClaim& operator=(const DepthClaim&) = delete;

 private:
  std::atomic<int>* on_;
};

}  // namespace

Search::Search(TranspositionTable& table, SearchHost& host)
    : modern_(std::make_unique<ModernState>()), tt_(table), host_(host) {
  std::memset(&progress, 0, sizeof progress);
  modern_reductions_init(*modern_);
  reset();
}

Search::~Search() = default;

void Search::reset() {
  // The timer stays: a book answer shows what it reads.
  control = SearchControl{false, false, false, POLL_INTERVAL, POLL_INTERVAL, 0.0, {-1, 0}, 0};
  best_line.move = MOVE_NONE;
  best_line.value = 0;
  best_line.bound = 0;
  best_line.depth = 0;
  best_line.multipv = 0;
  best_line.pv[0] = MOVE_NONE;
  line_count = 0;
  completed_count = 0;
  tt_claimed_ = 0;
  progress.max_height = 0;
  progress.nodes = 0;
  progress.time = 0.0;
  progress.speed = 0.0;
  progress.cpu = 0.0;
  std::memset(&root, 0, sizeof root);
  root.lines = 1;
}

void Search::prepare(const SearchParams& search_params) {
  reset();
  limits = SearchLimits{};
  params = search_params;
  ordering_reset(ordering);
  line.start(nullptr);
}

void Search::clear_caches() { eval.clear(); }

void Search::join_team(SearchTeam* team, int index) {
  team_ = team;
  member_ = team != nullptr ? index : 0;
}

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
    // Several threads take their nodes from the limit they share.
    if (team_ != nullptr) {
      const std::int64_t granted = draw_team_nodes();
      control.poll_countdown = granted > 0 ? static_cast<int>(granted) : 1;
    }
  }
  // A caller's restriction to one move is not a single reply: it is searched
  // as deep as asked.
  if (request.moves.size <= 1 && !request.restricted) {
    limits.depth_limited = true;
    limits.depth_limit = SINGLE_REPLY_DEPTH;
  }
  const int wanted = request.multipv < MULTIPV_MAX ? request.multipv : MULTIPV_MAX;
  root.lines = wanted < request.moves.size ? wanted : request.moves.size;
  if (root.lines < 1) root.lines = 1;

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
  flush_tt_claimed();
  progress_update();
  if (is_helper()) team_->published[member_].nodes.store(progress.nodes, std::memory_order_relaxed);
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
  load_board(request);
  line.start(request.history);
  timer_reset(progress.timer);
  timer_start(progress.timer);
  // The main search dates the table for all; helpers start only after it has.
  if (!is_helper()) tt_next_date(tt_);
  ordering_reset(ordering);
  // The modern mode evaluates with the tuned set; a change empties the caches.
  eval_context_use_params(eval, params.modern ? EVAL_PARAMS_TUNED : EVAL_PARAMS_DESCRIBED);
  if (params.modern) {
    modern_->reset();
    modern_last_move_ = MOVE_NONE;
    modern_stable_ = 0;
    modern_value_ = modern_last_value_ = 0;
  }
  order_root_moves();
  if (is_helper()) return help(request);
  if (team_ != nullptr) team_->start_helpers();

  const int last =
      limits.depth_cap > 0 && limits.depth_cap < MAX_DEPTH ? limits.depth_cap : MAX_DEPTH;
  for (int depth = 1; depth <= last; ++depth) {
    host_.report_iteration_start(depth);
    root.bad_1 = false;
    root.change = false;
    load_board(request);
    if (team_ != nullptr) team_->tell_main_depth(depth);
    {
      const DepthClaim claim(team_, depth);
      if (params.modern)
        modern_iteration(depth);
      else
        root_search(root.list, search_board, depth, depth == 1);
    }

    progress_update();
    if (root.lines > 1) report_lines(depth);
    const SearchProgress p = team_progress();
    host_.report_iteration_end(depth, p);
    control.can_stop = true;
    // Without a legal move each further iteration would count the root again
    // (past a node limit) and find the same.
    if (root.list.size == 0) return;

    // Several lines are wanted for their own sake: no early end on an easy move.
    if (depth == 1 && root.lines == 1 && root.list.size >= 2 &&
        root.list.value[0] >= root.list.value[1] + EASY_MARGIN)
      root.easy = true;
    if (depth > 1) {
      root.bad_2 = root.bad_1;
      root.bad_1 = false;
    }
    root.last_value = best_line.value;

    if (params.modern)
      modern_stop_rules(depth);
    else
      iteration_stop_rules(depth);
    if (may_stop()) return;
  }
}

void Search::load_board(const SearchRequest& request) {
  board_copy(search_board, request.board);
  eval.claim(search_board);
}

void Search::help(const SearchRequest& request) {
  // Odd helpers begin one depth deeper, so that the first iterations are
  // not all searched by everyone.
  const int threshold = (team_->size + 1) / 2;
  for (int depth = 1 + (member_ & 1); depth <= MAX_DEPTH; ++depth) {
    if (team_->on_depth[depth].load(std::memory_order_relaxed) >= threshold) continue;
    if (depth > team_->main_depth.load(std::memory_order_relaxed) + HELPER_LEAD_MAX) {
      return_team_nodes();
      if (!team_->wait_for_main(depth)) return;
    }
    const DepthClaim claim(team_, depth);
    root.bad_1 = false;
    root.change = false;
    load_board(request);
    if (params.modern)
      modern_iteration(depth);
    else
      root_search(root.list, search_board, depth, depth == 1);
  }
  return_team_nodes();
}

void Search::return_team_nodes() {
  // Nodes taken from a node limit and not visited go back to the others.
  if (!limits.node_limited || control.poll_countdown <= 0) return;
  team_->nodes_spent.fetch_sub(control.poll_countdown, std::memory_order_relaxed);
  control.poll_countdown = 1;
}

// Each line of a completed iteration with its rank; they become the lines
// the answer comes from.
void Search::report_lines(int depth) {
  completed_count = line_count;
  const SearchProgress p = team_progress();
  for (int i = 0; i < line_count; ++i) {
    BestLine& line = completed_lines[i];
    line = lines[i];
    line.depth = depth;
    line.multipv = i + 1;
    host_.report_line(line, p);
  }
}

SearchResult Search::result() const {
  // Several lines: the answer is the best of the last completed iteration.
  const bool from_lines = root.lines > 1 && completed_count > 0;
  const BestLine& best = from_lines ? completed_lines[0] : best_line;
  SearchResult r;
  r.move = best.move;
  r.ponder = best.move != MOVE_NONE && best.move == best.pv[0] && move_is_valid(best.pv[1])
                 ? best.pv[1]
                 : MOVE_NONE;
  r.value = best.value;
  r.depth = best.depth;
  const SearchProgress p = team_progress();
  r.nodes = p.nodes;
  r.max_height = p.max_height;
  r.time = p.time;
  r.speed = p.speed;
  r.cpu = p.cpu;
  r.quit = control.quit;
  pv_copy(r.pv, best.pv);
  r.lines = from_lines ? completed_lines : &best_line;
  r.line_count = from_lines ? completed_count : best.move != MOVE_NONE ? 1 : 0;
  // Stopped before any root move had a value: the first of the ordered list.
  if (r.move == MOVE_NONE && root.list.size > 0) {
    r.move = root.list.move[0];
    r.pv[0] = r.move;
    r.pv[1] = MOVE_NONE;
  }
  return r;
}
