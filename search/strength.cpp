#include "search/strength.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "search/score.h"

namespace {

struct LevelRow {
  int elo;
  int depth_x1000;  // the depth limit in 1/1000 plies
  std::int64_t nodes;
  int lines;
  int error;
  int loss_max;
};

// Fitted against the anchors with bench/calibrate.py (docs/levels.md has the
// matches). The node budget is what makes a level the same on any machine:
// the depth alone would let a tactical position cost a hundred times more.
constexpr LevelRow LEVEL_ROWS[] = {
    {1000, 1000, 2500, 6, 280, 160},  {1200, 1750, 9000, 6, 180, 125},
    {1400, 2425, 22600, 4, 108, 107}, {1600, 3200, 40000, 4, 80, 94},
    {1800, 4300, 75000, 4, 58, 80},   {2000, 5800, 160000, 3, 36, 60},
    {2200, 6700, 260000, 3, 29, 51},  {2400, 7500, 350000, 2, 22, 42},
    {2600, 24000, 650000, 1, 0, 0},
};

int interpolate(int low_value, int high_value, int low_elo, int high_elo, int elo) {
  if (high_elo == low_elo) return low_value;
  return low_value + (high_value - low_value) * (elo - low_elo) / (high_elo - low_elo);
}

}  // namespace

StrengthLevel strength_level(int elo) {
  elo = elo < STRENGTH_ELO_MIN ? STRENGTH_ELO_MIN : elo > STRENGTH_ELO_MAX ? STRENGTH_ELO_MAX : elo;
  const LevelRow* high = std::begin(LEVEL_ROWS);
  while (high->elo < elo) ++high;
  const LevelRow& low = high == std::begin(LEVEL_ROWS) ? *high : high[-1];
  auto between = [&](int low_value, int high_value) {
    return interpolate(low_value, high_value, low.elo, high->elo, elo);
  };
  const int depth = between(low.depth_x1000, high->depth_x1000);
  StrengthLevel level;
  level.depth = depth / 1000;
  level.depth_extra = depth % 1000;
  // Nodes grow by a factor per ply: between two rows by the same factor per Elo.
  const double t = high->elo == low.elo ? 0.0 : double(elo - low.elo) / (high->elo - low.elo);
  level.nodes = std::llround(double(low.nodes) * std::pow(double(high->nodes) / low.nodes, t));
  level.lines = elo == high->elo ? high->lines : low.lines;
  level.error = between(low.error, high->error);
  level.loss_max = between(low.loss_max, high->loss_max);
  return level;
}

std::uint64_t StrengthRandom::next() {
  // xorshift64*
  state ^= state >> 12;
  state ^= state << 25;
  state ^= state >> 27;
  return state * 0x2545F4914F6CDD1DULL;
}

// The shift leaves 31 bits, which fit an int. Without a positive n the state does not advance.
int StrengthRandom::below(int n) { return n <= 0 ? 0 : int((next() >> 33) % std::uint64_t(n)); }

std::uint64_t strength_seed() {
  std::uint64_t seed = 0;
  const char* text = std::getenv("ZEMRAK_SEED");
  char* end = nullptr;
  if (text != nullptr && *text != '\0') seed = std::strtoull(text, &end, 10);
  if (text == nullptr || end == text || *end != '\0') {
    const char here = 0;
    seed = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           (reinterpret_cast<std::uintptr_t>(&here) << 16);
  }
  // The generator must not start at zero, where it stays.
  return seed * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL;
}

int strength_pick(const int* values, int count, int error, int loss_max, StrengthRandom& random) {
  // A line cut short by the node budget may score above the first: the
  // bound is taken from the best of them.
  int top = 0;
  for (int i = 1; i < count; ++i)
    if (values[i] > values[top]) top = i;
  int best = top;
  long best_value = 0;
  bool any = false;
  for (int i = 0; i < count; ++i) {
    long value = values[i];
    if (is_mate_value(values[i])) {
      value += values[i] > 0 ? 100000L : -100000L;
    } else if (error > 0) {
      value += random.below(error + 1) + random.below(error + 1) - error;
    }
    // The noise may trade close lines, never hand over material for nothing.
    if (i != top && (is_mate_value(values[top]) || long(values[top]) - values[i] > loss_max))
      continue;
    if (!any || value > best_value) {
      best = i;
      best_value = value;
      any = true;
    }
  }
  return best;
}
