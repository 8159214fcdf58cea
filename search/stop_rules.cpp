// When a search ends: the rules checked at every periodic check and at every
// iteration end, and the events at the root that take a decision back (a
// falling score here, a new best move in root_search). ready_to_stop persists
// once set; only those events clear it.
#include "search/search.h"

namespace {

// After an easy move at depth 1, this share of the normal time is enough.
constexpr double EASY_MOVE_SHARE = 0.2;
// With a score that has not fallen and the best move unchanged in this
// iteration, a new iteration is not started after this share of the normal time.
constexpr double STABLE_SHARE = 0.6;
// A new best value this far below the last iteration's is a falling score.
constexpr int FALLING_MARGIN = 50;

}  // namespace

bool Search::may_stop() const {
  // "stop", "quit" and the limits act at any point, the first iteration
  // included; the answer is then the best move so far, or the first of the
  // ordered root list.
  return control.quit || control.stop || (root.ready_to_stop && !limits.infinite);
}

int Search::next_poll_countdown(std::int64_t nodes_left) const {
  // The check falls on the node that reaches the node limit.
  if (nodes_left <= 0) return control.poll_interval;
  return nodes_left < control.poll_interval ? static_cast<int>(nodes_left) : control.poll_interval;
}

std::int64_t Search::draw_team_nodes() {
  std::atomic<std::int64_t>& spent = team_->nodes_spent;
  const std::int64_t limit = control.nodes.limit;
  const std::int64_t left = limit - spent.load(std::memory_order_relaxed);
  if (left <= 0) return 0;
  // A share of what is left, so that the members run out at about the same node.
  std::int64_t share = left / team_->size;
  share = share < 1 ? 1 : share > control.poll_interval ? control.poll_interval : share;
  const std::int64_t before = spent.fetch_add(share, std::memory_order_relaxed);
  const std::int64_t granted = limit - before < share ? limit - before : share;
  return granted > 0 ? granted : 0;
}

void Search::helper_check() {
  flush_tt_claimed();
  team_->published[member_].nodes.store(progress.nodes, std::memory_order_relaxed);
  if (team_->stop.load(std::memory_order_relaxed)) throw Aborted{};
  control.poll_countdown = control.poll_interval;
  if (limits.node_limited) {
    const std::int64_t granted = draw_team_nodes();
    if (granted <= 0) throw Aborted{};  // the limit is the team's: the main search ends it
    control.poll_countdown = static_cast<int>(granted);
  }
}

void Search::periodic_check() {
  if (is_helper()) return helper_check();
  flush_tt_claimed();
  const std::int64_t nodes_left =
      team_ != nullptr && limits.node_limited
          ? draw_team_nodes()
          : node_budget_draw(control.nodes, progress.nodes - control.nodes_drawn);
  control.nodes_drawn = progress.nodes;
  control.poll_countdown = next_poll_countdown(nodes_left);

  report_progress();  // brings the time up to date
  const double time = progress.time;
  if (!control.stop) {
    const SearchPoll answer = host_.poll();
    if (answer.ponder_hit) limits.infinite = false;
    if (answer.stop) control.stop = true;
    if (answer.quit) control.quit = true;
  }

  // "go depth 0" still completes the first iteration.
  if (limits.depth_limited && root.depth > limits.depth_limit && control.can_stop)
    root.ready_to_stop = true;
  if (limits.time_limited && time >= limits.time_limit_2) root.ready_to_stop = true;
  if (limits.node_limited && nodes_left <= 0) root.ready_to_stop = true;
  // Past the normal time while the iteration is still on its first move and
  // the score has not fallen: the next moves would hardly change the answer.
  // (The modern mode's normal time is a soft limit, checked between iterations only.)
  if (limits.time_limited && !params.modern && time >= limits.time_limit_1 && !root.bad_1 &&
      !root.bad_2 && root.move_pos == 0)
    root.ready_to_stop = true;

  if (may_stop()) throw Aborted{};
}

void Search::iteration_stop_rules(int depth) {
  if (limits.depth_limited && depth >= limits.depth_limit) root.ready_to_stop = true;
  if (!limits.time_limited) return;
  const double t1 = limits.time_limit_1;
  const double time = progress.time;
  if (time >= t1 && !root.bad_2) root.ready_to_stop = true;
  if (time >= EASY_MOVE_SHARE * t1 && root.easy) root.ready_to_stop = true;
  if (time >= STABLE_SHARE * t1 && !root.bad_2 && !root.change) root.ready_to_stop = true;
}

void Search::new_best_line(Move move, int value, int bound, int depth, const Move* child_pv) {
  best_line.move = move;
  best_line.value = value;
  best_line.bound = bound;
  best_line.depth = depth;
  pv_join(best_line.pv, move, child_pv);
  progress_update();
  // Several lines are reported together when the iteration is complete.
  if (root.lines == 1) host_.report_line(best_line, team_progress());

  if (depth > 1) {
    if (value <= root.last_value - FALLING_MARGIN) {
      root.bad_1 = true;
      root.easy = false;
      root.ready_to_stop = false;
    } else {
      root.bad_1 = false;
    }
  }
}
