// Attack geometry: what can reach what at a given delta (to - from). Every
// delta between two playing squares lies in -119..119 and identifies its row
// and column differences, so the tables are plain arrays indexed by delta + 119.
#pragma once

#include <array>

#include "board/types.h"

inline constexpr int DELTA_OFFSET = 119;
inline constexpr int DELTA_COUNT = 239;
inline constexpr int STEP_OFFSET = 17;

// King distance, or -1 for a delta between no two playing squares.
inline constexpr std::array<int, DELTA_COUNT> DISTANCE = [] {
  std::array<int, DELTA_COUNT> t{};
  for (int& d : t) d = -1;
  for (int dr = -7; dr <= 7; ++dr)
    for (int df = -7; df <= 7; ++df) {
      const int r = dr < 0 ? -dr : dr, f = df < 0 ? -df : df;
      t[dr * 16 + df + DELTA_OFFSET] = r > f ? r : f;
    }
  return t;
}();

namespace geometry_detail {

struct AttackTables {
  std::array<int, DELTA_COUNT> mask{};       // kind flags of the men attacking at this delta
  std::array<int, DELTA_COUNT> line_step{};  // unit step of a bishop or rook line, else 0
  std::array<int, DELTA_COUNT> step{};       // as above, knight deltas map to themselves
  std::array<int, 35> step_mask{};           // BISHOP_FLAG or ROOK_FLAG per unit step (+17)
};

constexpr void add_line(AttackTables& t, const int* steps, int flag) {
  for (const int* s = steps; *s; ++s) {
    t.step_mask[*s + STEP_OFFSET] |= flag;
    for (int n = 1; n <= 7; ++n) {
      t.line_step[n * *s + DELTA_OFFSET] = *s;
      t.step[n * *s + DELTA_OFFSET] = *s;
      t.mask[n * *s + DELTA_OFFSET] |= flag;
    }
  }
}

constexpr AttackTables make_attack_tables() {
  AttackTables t;
  t.mask[-17 + DELTA_OFFSET] |= BLACK_PAWN_FLAG;
  t.mask[-15 + DELTA_OFFSET] |= BLACK_PAWN_FLAG;
  t.mask[15 + DELTA_OFFSET] |= WHITE_PAWN_FLAG;
  t.mask[17 + DELTA_OFFSET] |= WHITE_PAWN_FLAG;
  for (const int* s = KNIGHT_STEPS; *s; ++s) {
    t.step[*s + DELTA_OFFSET] = *s;
    t.mask[*s + DELTA_OFFSET] |= KNIGHT_FLAG;
  }
  add_line(t, BISHOP_STEPS, BISHOP_FLAG);
  add_line(t, ROOK_STEPS, ROOK_FLAG);
  for (const int* s = KING_STEPS; *s; ++s) t.mask[*s + DELTA_OFFSET] |= KING_FLAG;
  return t;
}

inline constexpr AttackTables ATTACK_TABLES = make_attack_tables();

}  // namespace geometry_detail

inline constexpr const std::array<int, DELTA_COUNT>& DELTA_MASK =
    geometry_detail::ATTACK_TABLES.mask;
inline constexpr const std::array<int, DELTA_COUNT>& DELTA_LINE_STEP =
    geometry_detail::ATTACK_TABLES.line_step;
inline constexpr const std::array<int, DELTA_COUNT>& DELTA_STEP =
    geometry_detail::ATTACK_TABLES.step;
inline constexpr const std::array<int, 35>& STEP_MASK = geometry_detail::ATTACK_TABLES.step_mask;

inline int distance(int delta) { return DISTANCE[delta + DELTA_OFFSET]; }
inline int delta_mask(int delta) { return DELTA_MASK[delta + DELTA_OFFSET]; }
inline int delta_line_step(int delta) { return DELTA_LINE_STEP[delta + DELTA_OFFSET]; }
inline int delta_step(int delta) { return DELTA_STEP[delta + DELTA_OFFSET]; }
inline int step_mask(int step) { return STEP_MASK[step + STEP_OFFSET]; }
