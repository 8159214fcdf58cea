/*
 * Turns an Elo into search limits and picks a root line with deliberate inaccuracy. strength_level
 * interpolates depth and error from a small table; strength_pick blurs the line values within such
 * an error, drawing from a StrengthRandom whose state moves on with each draw.
 */
#include "search/strength.h"

#include <chrono>
#include <cstdlib>
#include <iterator>

#include "search/score.h"

namespace {

struct LevelPoint {
  int elo;
  int depth_x1000;  // the depth limit in 1/1000 plies
  int lines;
  int error;
};

// Tuned at 10+0.1 against the anchors (bench/calibrate.py). The top row is
// full strength on one thread (it measured near 2600 itself): its depth is
// beyond what a blitz move reaches, so the time decides.
constexpr LevelPoint LEVEL_POINTS[] = {
    {1000, 1000, 6, 280}, {1400, 2200, 4, 90}, {1800, 4700, 3, 58},
    {2200, 7200, 3, 28},  {2600, 20000, 1, 0},
};

int interpolate(const LevelPoint& low, const LevelPoint& high, int low_value, int high_value,
                int elo) {
  // At the lowest Elo both points are the same row, and the division below would be by zero.
  if (high.elo == low.elo) return low_value;
  return low_value + (high_value - low_value) * (elo - low.elo) / (high.elo - low.elo);
}

}  // namespace

StrengthLevel strength_level(int elo) {
  elo = elo < STRENGTH_ELO_MIN ? STRENGTH_ELO_MIN : elo > STRENGTH_ELO_MAX ? STRENGTH_ELO_MAX : elo;
  // The clamp above ends this scan at the last row, whose Elo equals the maximum.
  const LevelPoint* high = std::begin(LEVEL_POINTS);
  while (high->elo < elo) ++high;
  const LevelPoint& low = high == std::begin(LEVEL_POINTS) ? *high : high[-1];
  // Elo 1600 lies midway between 1400 and 1800: 2200 + 2500 * 200 / 400 = 3450, so depth 3 and
  // depth_extra 450.
  const int depth = interpolate(low, *high, low.depth_x1000, high->depth_x1000, elo);
  StrengthLevel level;
  level.depth = depth / 1000;
  level.depth_extra = depth % 1000;
  // Not interpolated: between two points the weaker row's count holds, so 1600 gets 4 lines.
  level.lines = elo == high->elo ? high->lines : low.lines;
  level.error = interpolate(low, *high, low.error, high->error, elo);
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

int strength_pick(const int* values, int count, int error, StrengthRandom& random) {
  int best = 0;
  long best_value = 0;
  for (int i = 0; i < count; ++i) {
    long value = values[i];
    // Two draws of 0..error less error centre on zero. Mates get no noise but a large offset,
    // beyond the reach of ordinary scores.
    if (!is_mate_value(values[i]) && error > 0)
      value += random.below(error + 1) + random.below(error + 1) - error;
    else if (is_mate_value(values[i]))
      value += values[i] > 0 ? 100000L : -100000L;
    // Strictly greater, so a tie goes to the earlier line.
    if (i == 0 || value > best_value) {
      best = i;
      best_value = value;
    }
  }
  return best;
}
