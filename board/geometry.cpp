/*
 * Fills lookup tables that tell, from the difference between two squares alone, how far apart they
 * are, which men attack across it and which step leads there. attack_tables_init clears its tables
 * before setting flags by OR, then add_line spreads the bishop and rook steps along their lines.
 * It ends with zone_reach_init, which lists how a piece can reach a square next to a king.
 */
#include "board/geometry.h"

#include <algorithm>
#include <cstdlib>

#include "board/types.h"

int DISTANCE[DELTA_COUNT];
int DELTA_MASK[DELTA_COUNT];
int DELTA_LINE_STEP[DELTA_COUNT];
int DELTA_STEP[DELTA_COUNT];
int STEP_MASK[35];
int ZONE_KIND[256];
int ZONE_REACH[4][DELTA_COUNT][4];

void distance_table_init() {
  // Differences that no pair of squares produces keep -1. One row up and two files left is 16 - 2
  // = 14, stored at 14 + 119 = 133 with distance 2.
  for (int& d : DISTANCE) d = -1;
  for (int dr = -7; dr <= 7; ++dr)
    for (int df = -7; df <= 7; ++df)
      DISTANCE[dr * 16 + df + DELTA_OFFSET] = std::max(std::abs(dr), std::abs(df));
}

namespace {

void add_line(const int* steps, int flag) {
  for (const int* s = steps; *s; ++s) {
    STEP_MASK[*s + STEP_OFFSET] |= flag;
    // Seven steps of 17 give 119, the largest delta, so the index stays inside the table.
    for (int n = 1; n <= 7; ++n) {
      DELTA_LINE_STEP[n * *s + DELTA_OFFSET] = *s;
      DELTA_STEP[n * *s + DELTA_OFFSET] = *s;
      DELTA_MASK[n * *s + DELTA_OFFSET] |= flag;
    }
  }
}

// The first two distinct values in visiting order win.
void zone_record(int kind, int delta, int value) {
  int* cell = ZONE_REACH[kind][delta + DELTA_OFFSET];
  int n = 0;
  while (n < 2 && cell[n]) {
    if (cell[n] == value) return;
    ++n;
  }
  if (n < 2) cell[n] = value;
}

void zone_reach_init() {
  static constexpr const int* SLIDER_STEPS[4] = {nullptr, BISHOP_STEPS, ROOK_STEPS, QUEEN_STEPS};
  for (auto& kind : ZONE_REACH)
    for (auto& cell : kind)
      for (int& v : cell) v = 0;
  for (int k : SQUARE_FROM_64) {
    for (int f : SQUARE_FROM_64) {
      int d = k - f;
      for (const int* s = KNIGHT_STEPS; *s; ++s)
        if (square_is_on_board(f + *s) && distance(k - (f + *s)) == 1) zone_record(0, d, *s);
      for (int kind = 1; kind < 4; ++kind) {
        for (const int* s = SLIDER_STEPS[kind]; *s; ++s) {
          for (int t = f + *s; square_is_on_board(t); t += *s) {
            // The ray ignores other men; only its first square touching k counts, stored as an
            // offset from f.
            if (distance(k - t) == 1) {
              zone_record(kind, d, t - f);
              break;
            }
          }
        }
      }
    }
  }
  // Cells hold at most two values, so the terminating 0 is already in place.
}

}  // namespace

void attack_tables_init() {
  for (int i = 0; i < DELTA_COUNT; ++i) DELTA_MASK[i] = DELTA_STEP[i] = DELTA_LINE_STEP[i] = 0;
  for (int& m : STEP_MASK) m = 0;
  DELTA_MASK[-17 + DELTA_OFFSET] |= BLACK_PAWN_FLAG;
  DELTA_MASK[-15 + DELTA_OFFSET] |= BLACK_PAWN_FLAG;
  DELTA_MASK[15 + DELTA_OFFSET] |= WHITE_PAWN_FLAG;
  DELTA_MASK[17 + DELTA_OFFSET] |= WHITE_PAWN_FLAG;
  for (const int* s = KNIGHT_STEPS; *s; ++s) {
    DELTA_STEP[*s + DELTA_OFFSET] = *s;
    DELTA_MASK[*s + DELTA_OFFSET] |= KNIGHT_FLAG;
  }
  add_line(BISHOP_STEPS, BISHOP_FLAG);
  add_line(ROOK_STEPS, ROOK_FLAG);
  for (const int* s = KING_STEPS; *s; ++s) DELTA_MASK[*s + DELTA_OFFSET] |= KING_FLAG;

  for (int& z : ZONE_KIND) z = -1;
  // Piece codes of both colours map to the first index of ZONE_REACH.
  ZONE_KIND[17] = ZONE_KIND[18] = 0;
  ZONE_KIND[33] = ZONE_KIND[34] = 1;
  ZONE_KIND[65] = ZONE_KIND[66] = 2;
  ZONE_KIND[97] = ZONE_KIND[98] = 3;
  zone_reach_init();
}
