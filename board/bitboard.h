// Occupancy bitboards beside the 16 x 16 board: one bit per playing square
// (a1 = bit 0, h8 = bit 63, the SQUARE_TO_64 order), and the attack sets of
// the men on them. Sliders look their attacks up in magic tables built by
// bitboards_init().
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "board/types.h"

using Bitboard = std::uint64_t;

// The bit of each 16 x 16 square; 0 off the board.
inline constexpr std::array<Bitboard, 256> SQUARE_BIT = [] {
  std::array<Bitboard, 256> t{};
  for (int i = 0; i < 64; ++i) t[SQUARE_FROM_64[i]] = Bitboard{1} << i;
  return t;
}();

inline Bitboard bit_of(Square square) { return SQUARE_BIT[square]; }
inline int bit_count(Bitboard b) { return std::popcount(b); }

namespace bitboard_detail {

// The squares one step of each delta away (16 x 16 deltas), on the board.
constexpr Bitboard step_set(int index64, const int* steps) {
  Bitboard set = 0;
  const Square from = SQUARE_FROM_64[index64];
  for (const int* s = steps; *s; ++s)
    if (square_is_on_board(from + *s)) set |= Bitboard{1} << SQUARE_TO_64[from + *s];
  return set;
}

constexpr std::array<Bitboard, 64> step_sets(const int* steps) {
  std::array<Bitboard, 64> t{};
  for (int i = 0; i < 64; ++i) t[i] = step_set(i, steps);
  return t;
}

struct Magic {
  const Bitboard* attacks;
  Bitboard mask;
  Bitboard factor;
  int shift;
};

extern Magic BISHOP_MAGIC[64];
extern Magic ROOK_MAGIC[64];

inline Bitboard magic_lookup(const Magic& m, Bitboard occupied) {
  return m.attacks[((occupied & m.mask) * m.factor) >> m.shift];
}

}  // namespace bitboard_detail

inline constexpr std::array<Bitboard, 64> KNIGHT_ATTACKS = bitboard_detail::step_sets(KNIGHT_STEPS);
inline constexpr std::array<Bitboard, 64> KING_ATTACKS = bitboard_detail::step_sets(KING_STEPS);

// From a 64-index, through the men of occupied: the first man on each line counts.
inline Bitboard bishop_attacks(int index64, Bitboard occupied) {
  return bitboard_detail::magic_lookup(bitboard_detail::BISHOP_MAGIC[index64], occupied);
}
inline Bitboard rook_attacks(int index64, Bitboard occupied) {
  return bitboard_detail::magic_lookup(bitboard_detail::ROOK_MAGIC[index64], occupied);
}

// Builds the slider tables (once; later calls do nothing).
void bitboards_init();
// The same sets by walking the 16 x 16 board's steps; the tables' reference.
Bitboard slider_attacks_slow(int index64, Bitboard occupied, const int* steps);
