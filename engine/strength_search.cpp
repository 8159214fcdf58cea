#include "engine/strength_search.h"

#include "engine/options.h"
#include "engine/protocol.h"
#include "engine/uci_output.h"
#include "search/score.h"
#include "search/strength.h"

namespace {

constexpr int LINES_MAX = 8;
// The guard: twice the normal time of a move, at most the hard limit.
constexpr double CLOCK_GUARD_SHARES = 2.0;
constexpr double NORMAL_TIME_BEYOND_GUARD = 5.0;

}  // namespace

SearchResult strength_search(Engine& e, const SearchRequest& request) {
  const StrengthLevel level = strength_level(e.options.get(opt::ELO));
  SearchLimits limits = request.limits;
  int depth = level.depth + (e.strength_random.below(1000) < level.depth_extra ? 1 : 0);
  if (depth < 1) depth = 1;
  limits.depth_cap = depth;
  if (!limits.depth_limited || limits.depth_limit > depth) {
    limits.depth_limited = true;
    limits.depth_limit = depth;
  }
  if (!limits.node_limited || limits.node_limit > level.nodes) {
    limits.node_limited = true;
    limits.node_limit = level.nodes;
  }
  // A ponder or infinite search ends at the level's limits too, its move
  // held until "ponderhit" or "stop": pondering gives a level nothing.
  limits.infinite = false;
  // The clock only guards against a loss on time, with a hard limit that
  // no rule of the normal time comes before: the depth and the nodes end a
  // level's search, whatever the speed of the machine.
  if (limits.time_limited) {
    double guard = CLOCK_GUARD_SHARES * limits.time_limit_1;
    if (guard > limits.time_limit_2) guard = limits.time_limit_2;
    limits.time_limit_2 = guard;
    limits.time_limit_1 = NORMAL_TIME_BEYOND_GUARD * guard;
  }
  int lines = level.lines < request.moves.size ? level.lines : request.moves.size;
  if (lines > LINES_MAX) lines = LINES_MAX;
  if (lines < 1) lines = 1;
  // The lines share the level's nodes and the guard's time: the best line
  // two thirds, the others the rest in equal parts.
  const SearchLimits full = limits;
  auto share_limits = [&](int line) {
    const double share = lines == 1 ? 1.0 : line == 0 ? 2.0 / 3.0 : 1.0 / (3.0 * (lines - 1));
    limits.time_limit_1 = full.time_limit_1 * share;
    limits.time_limit_2 = full.time_limit_2 * share;
    limits.node_limit = std::int64_t(double(full.node_limit) * share);
  };

  MoveList rest;
  list_copy(rest, request.moves);
  SearchResult found[LINES_MAX];
  int values[LINES_MAX];
  int count = 0;
  std::int64_t nodes = 0;
  double time = 0.0;
  int max_height = 0;
  e.state.quiet = true;
  for (int i = 0; i < lines; ++i) {
    share_limits(i);
    // After the first line the rest is a restriction of the legal moves.
    const SearchResult r =
        e.search->run_alone({request.board, rest, limits, request.params, MOVE_NONE,
                             request.restricted || i > 0, 1, request.history});
    if (r.move == MOVE_NONE && count > 0) break;
    found[count] = r;
    values[count] = r.value;
    ++count;
    nodes += r.nodes;
    time += r.time;
    if (r.max_height > max_height) max_height = r.max_height;
    if (r.move == MOVE_NONE || r.quit || e.state.asked.stop || e.state.asked.quit) break;
    for (int k = 0; k < rest.size; ++k)
      if (rest.move[k] == r.move) {
        list_remove_at(rest, k);
        break;
      }
    if (rest.size == 0) break;
  }
  e.state.quiet = false;

  SearchResult chosen =
      found[strength_pick(values, count, level.error, level.loss_max, e.strength_random)];
  chosen.nodes = nodes;
  chosen.time = time;
  chosen.speed = time >= 1.0 ? double(nodes) / time : 0.0;
  chosen.max_height = max_height;
  chosen.quit = found[count - 1].quit;
  if (chosen.move != MOVE_NONE && !chosen.quit) {
    BestLine line;
    line.move = chosen.move;
    line.value = chosen.value;
    line.bound = BOUND_EXACT;
    line.depth = chosen.depth;
    pv_copy(line.pv, chosen.pv);
    SearchProgress progress{};
    progress.nodes = nodes;
    progress.time = time;
    progress.max_height = max_height;
    send_best_line(line, progress, request.board);
  }
  return chosen;
}
