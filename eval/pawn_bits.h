// Bit-mask tables over 8-bit rank (or file) masks: bit i - 4 stands for row or
// column i (4..11). The 16-entry tables are 0 outside 4..11.
#pragma once

#include <array>
#include <cstdint>

namespace pawn_bits_detail {

using Row16 = std::array<std::uint8_t, 16>;
using Mask256 = std::array<std::uint8_t, 256>;

// The mask of indices lo..hi (clipped to 4..11); empty when lo > hi.
constexpr std::uint8_t span(int lo, int hi) {
  unsigned bits = 0;
  for (int i = lo < 4 ? 4 : lo; i <= hi && i <= 11; ++i) bits |= 1u << (i - 4);
  return static_cast<std::uint8_t>(bits);
}

// For each row i on the board: span(lo(i), hi(i)); 0 off the board.
template <typename Lo, typename Hi>
constexpr Row16 rows(Lo lo, Hi hi) {
  Row16 t{};
  for (int i = 4; i <= 11; ++i) t[i] = span(lo(i), hi(i));
  return t;
}

// For each mask: the value the fold gives over its set bits.
template <typename Fold>
constexpr Mask256 masks(Fold fold) {
  Mask256 t{};
  for (int b = 0; b < 256; ++b) t[b] = static_cast<std::uint8_t>(fold(b));
  return t;
}

}  // namespace pawn_bits_detail

inline constexpr pawn_bits_detail::Row16 RANK_BIT =
    pawn_bits_detail::rows([](int i) { return i; }, [](int i) { return i; });
inline constexpr pawn_bits_detail::Row16 RANK_BITS_BELOW =
    pawn_bits_detail::rows([](int) { return 4; }, [](int i) { return i - 1; });
inline constexpr pawn_bits_detail::Row16 RANK_BITS_UPTO =
    pawn_bits_detail::rows([](int) { return 4; }, [](int i) { return i; });
inline constexpr pawn_bits_detail::Row16 RANK_BITS_ABOVE =
    pawn_bits_detail::rows([](int i) { return i + 1; }, [](int) { return 11; });
inline constexpr pawn_bits_detail::Row16 RANK_BITS_FROM =
    pawn_bits_detail::rows([](int i) { return i; }, [](int) { return 11; });
inline constexpr pawn_bits_detail::Row16 RANK_BITS_NEXT1 =
    pawn_bits_detail::rows([](int i) { return i + 1; }, [](int i) { return i + 1; });
inline constexpr pawn_bits_detail::Row16 RANK_BITS_NEXT2 =
    pawn_bits_detail::rows([](int i) { return i + 1; }, [](int i) { return i + 2; });
inline constexpr pawn_bits_detail::Row16 RANK_BITS_NEXT3 =
    pawn_bits_detail::rows([](int i) { return i + 1; }, [](int i) { return i + 3; });

// 11 for an empty mask.
inline constexpr pawn_bits_detail::Mask256 BITS_LOWEST = pawn_bits_detail::masks([](int b) {
  for (int i = 4; i <= 11; ++i)
    if (b & (1 << (i - 4))) return i;
  return 11;
});
// 4 for an empty mask.
inline constexpr pawn_bits_detail::Mask256 BITS_HIGHEST = pawn_bits_detail::masks([](int b) {
  for (int i = 11; i >= 4; --i)
    if (b & (1 << (i - 4))) return i;
  return 4;
});
inline constexpr pawn_bits_detail::Mask256 BITS_COUNT = pawn_bits_detail::masks([](int b) {
  int count = 0;
  for (int i = 0; i < 8; ++i) count += (b >> i) & 1;
  return count;
});
// Index i -> 15 - i: the other colour's relative rows.
inline constexpr pawn_bits_detail::Mask256 BITS_MIRROR = pawn_bits_detail::masks([](int b) {
  int mirror = 0;
  for (int i = 4; i <= 11; ++i)
    if (b & (1 << (i - 4))) mirror |= 1 << (15 - i - 4);
  return mirror;
});
