// Storage of the piece-square tables. The board's running sums read it; the
// evaluation builds it (pst_build). Black entries hold the negated mirror of
// White's, so a plain sum over all men is White minus Black.
#pragma once

#include <cstdint>

inline constexpr int PST_OPENING = 0;
inline constexpr int PST_ENDGAME = 1;

// [12-index][64-index][stage]
extern std::int16_t PST[12][64][2];
