// Attack geometry: what can reach what at a given delta (to - from). Every
// delta between two playing squares lies in -119..119 and identifies its row
// and column differences, so the tables are plain arrays indexed by delta + 119.
#pragma once

inline constexpr int DELTA_OFFSET = 119;
inline constexpr int DELTA_COUNT = 239;
inline constexpr int STEP_OFFSET = 17;

extern int DISTANCE[DELTA_COUNT];         // king distance, or -1
extern int DELTA_MASK[DELTA_COUNT];       // kind flags of the men attacking at this delta
extern int DELTA_LINE_STEP[DELTA_COUNT];  // unit step of a bishop or rook line, else 0
extern int DELTA_STEP[DELTA_COUNT];       // as above, knight deltas map to themselves
extern int STEP_MASK[35];                 // BISHOP_FLAG or ROOK_FLAG per unit step (+17)
extern int ZONE_KIND[256];                // 0 knight, 1 bishop, 2 rook, 3 queen, else -1
// Up to two displacements by which a man reaches a square next to the king, then 0.
extern int ZONE_REACH[4][DELTA_COUNT][4];

inline int distance(int delta) { return DISTANCE[delta + DELTA_OFFSET]; }
inline int delta_mask(int delta) { return DELTA_MASK[delta + DELTA_OFFSET]; }
inline int delta_line_step(int delta) { return DELTA_LINE_STEP[delta + DELTA_OFFSET]; }
inline int delta_step(int delta) { return DELTA_STEP[delta + DELTA_OFFSET]; }
inline int step_mask(int step) { return STEP_MASK[step + STEP_OFFSET]; }
inline const int* zone_reach(int kind, int delta) { return ZONE_REACH[kind][delta + DELTA_OFFSET]; }

void distance_table_init();
void attack_tables_init();  // after distance_table_init
