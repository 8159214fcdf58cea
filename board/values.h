// The score scale and the piece values that the exchange evaluation, the
// evaluation and the search share: centipawns from the side to move's view.
#pragma once

#include <array>

#include "board/types.h"

inline constexpr int VALUE_NONE = -32767;  // below every real score
inline constexpr int VALUE_DRAW = 0;
inline constexpr int VALUE_MATE = 30000;  // mated at height h scores h - VALUE_MATE
inline constexpr int VALUE_INF = 30000;
// The largest score that is not a mate: below it lie the mate scores of every
// height the search can reach (256).
inline constexpr int VALUE_EVAL_INF = VALUE_MATE - 256;

inline constexpr int PAWN_VALUE = 100;
inline constexpr int MINOR_VALUE = 325;
inline constexpr int ROOK_VALUE = 500;
inline constexpr int QUEEN_VALUE = 1000;
// Above any material: the exchange evaluation reads it as "the king is taken".
inline constexpr int KING_VALUE = 10000;

// Piece values by piece code: -1 for codes that are no man, 0 for empty and
// edge cells (formulas that read a border cell add nothing).
inline constexpr std::array<int, 256> PIECE_VALUE = [] {
  std::array<int, 256> v{};
  for (int& x : v) x = -1;
  v[CELL_EMPTY] = 0;
  v[CELL_EDGE] = 0;
  constexpr int KIND_VALUE[][2] = {
      {WHITE_PAWN, PAWN_VALUE},    {BLACK_PAWN, PAWN_VALUE},    {WHITE_KNIGHT, MINOR_VALUE},
      {BLACK_KNIGHT, MINOR_VALUE}, {WHITE_BISHOP, MINOR_VALUE}, {BLACK_BISHOP, MINOR_VALUE},
      {WHITE_ROOK, ROOK_VALUE},    {BLACK_ROOK, ROOK_VALUE},    {WHITE_QUEEN, QUEEN_VALUE},
      {BLACK_QUEEN, QUEEN_VALUE},  {WHITE_KING, KING_VALUE},    {BLACK_KING, KING_VALUE}};
  for (const auto& [code, value] : KIND_VALUE) v[code] = value;
  return v;
}();
