// The piece-square table a board's running sums read. The evaluation builds
// it from the user weights and owns it; a board points to the one it is
// evaluated with (board_use_pst). Black entries hold the negated mirror of
// White's, so a plain sum over all men is White minus Black.
#pragma once

#include <cstdint>

inline constexpr int PST_OPENING = 0;
inline constexpr int PST_ENDGAME = 1;

struct PieceSquareTable {
  std::int16_t entry[12][64][2];  // [12-index][64-index][stage]
};

// The table of a board no evaluation has taken: every sum 0.
inline constexpr PieceSquareTable PST_NONE{};
