// Occupancy bitboards beside the 16 x 16 board: one bit per playing square
// (a1 = bit 0, h8 = bit 63, the Square64 order), and the attack sets of
// the men on them. Sliders look their attacks up in magic tables built by
// bitboards_init().
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>

#include "board/types.h"

using Bitboard = std::uint64_t;

// The bit of each 16 x 16 square; 0 off the board.
inline constexpr std::array<Bitboard, 256> SQUARE_BIT = [] {
  std::array<Bitboard, 256> t{};
  for (int i = 0; i < 64; ++i) t[to_square(Square64(i))] = Bitboard{1} << i;
  return t;
}();

inline constexpr Bitboard bit_of(Square square) { return SQUARE_BIT[square]; }
inline constexpr Bitboard bit_of(Square64 square64) { return Bitboard{1} << square64; }
// The lowest square of a non-empty set.
inline Square64 lowest_square(Bitboard set) { return Square64(std::countr_zero(set)); }
inline Square64 highest_square(Bitboard set) { return Square64(63 - std::countl_zero(set)); }
inline int bit_count(Bitboard b) { return std::popcount(b); }

namespace bitboard_detail {

// The squares one step of each delta away (16 x 16 deltas), on the board.
constexpr Bitboard step_set(Square64 square64, const int* steps) {
  Bitboard set = 0;
  const Square from = to_square(square64);
  for (const int* s = steps; *s; ++s)
    if (square_is_on_board(from + *s)) set |= bit_of(from + *s);
  return set;
}

constexpr std::array<Bitboard, 64> step_sets(const int* steps) {
  std::array<Bitboard, 64> t{};
  for (const Square64 s : SQUARES64) t[s] = step_set(s, steps);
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

namespace bitboard_detail {

// The squares from a square to the edge along one unit step, the square
// itself left out; per step of KING_STEPS, then per 64-index.
constexpr std::array<std::array<Bitboard, 64>, 8> make_rays() {
  std::array<std::array<Bitboard, 64>, 8> t{};
  for (int d = 0; d < 8; ++d)
    for (const Square64 i : SQUARES64)
      for (Square s = to_square(i) + KING_STEPS[d]; square_is_on_board(s); s += KING_STEPS[d])
        t[d][i] |= bit_of(s);
  return t;
}

inline constexpr std::array<std::array<Bitboard, 64>, 8> RAYS = make_rays();

// The KING_STEPS position of each unit step (step + 17), -1 for the rest.
inline constexpr std::array<int, 35> RAY_OF_STEP = [] {
  std::array<int, 35> t{};
  for (int& v : t) v = -1;
  for (int d = 0; d < 8; ++d) t[KING_STEPS[d] + 17] = d;
  return t;
}();

// The union of some of a square's rays (by KING_STEPS position): its lines
// on an empty board.
constexpr std::array<Bitboard, 64> ray_unions(std::initializer_list<int> directions) {
  std::array<Bitboard, 64> t{};
  for (int i = 0; i < 64; ++i)
    for (int d : directions) t[i] |= RAYS[d][i];
  return t;
}

}  // namespace bitboard_detail

// The diagonals and the rank and file of a square, on an empty board.
inline constexpr std::array<Bitboard, 64> DIAGONAL_LINES =
    bitboard_detail::ray_unions({0, 2, 5, 7});
inline constexpr std::array<Bitboard, 64> STRAIGHT_LINES =
    bitboard_detail::ray_unions({1, 3, 4, 6});

// The squares beyond a playing square along a unit step, to the edge.
inline Bitboard ray(Square from, int step) {
  return bitboard_detail::RAYS[bitboard_detail::RAY_OF_STEP[step + 17]][to_square64(from)];
}

// The man of men (all on one ray) nearest to the ray's origin, SQUARE_NONE
// for none: a larger 16 x 16 step also goes to higher bits.
inline Square nearest_on_ray(Bitboard men, int step) {
  if (!men) return SQUARE_NONE;
  return to_square(step > 0 ? lowest_square(men) : highest_square(men));
}

// The squares strictly between from and to, which lie on one line from
// from along the unit step.
inline Bitboard squares_between(Square from, Square to, int step) {
  return ray(from, step) ^ ray(to, step) ^ bit_of(to);
}

// From a 64-index, through the men of occupied: the first man on each line counts.
inline Bitboard bishop_attacks(Square64 from, Bitboard occupied) {
  return bitboard_detail::magic_lookup(bitboard_detail::BISHOP_MAGIC[from], occupied);
}
inline Bitboard rook_attacks(Square64 from, Bitboard occupied) {
  return bitboard_detail::magic_lookup(bitboard_detail::ROOK_MAGIC[from], occupied);
}

// Builds the slider tables (once; later calls do nothing).
void bitboards_init();
// The same sets by walking the 16 x 16 board's steps; the tables' reference.
Bitboard slider_attacks_slow(Square64 from, Bitboard occupied, const int* steps);
