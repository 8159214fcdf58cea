/*
 * Fills lookup tables for 8-bit masks, so that pawn tests need a single index instead of a loop.
 * The arrays defined here hold zeros until pawn_bit_tables_init has run.
 */
#include "eval/pawn_bits.h"

std::uint8_t RANK_BIT[16];
std::uint8_t RANK_BITS_BELOW[16];
std::uint8_t RANK_BITS_UPTO[16];
std::uint8_t RANK_BITS_ABOVE[16];
std::uint8_t RANK_BITS_FROM[16];
std::uint8_t RANK_BITS_NEXT1[16];
std::uint8_t RANK_BITS_NEXT2[16];
std::uint8_t RANK_BITS_NEXT3[16];

std::uint8_t BITS_LOWEST[256];
std::uint8_t BITS_HIGHEST[256];
std::uint8_t BITS_COUNT[256];
std::uint8_t BITS_MIRROR[256];

namespace {

// The mask of indices lo..hi (clipped to 4..11); empty when lo > hi.
std::uint8_t span(int lo, int hi) {
  unsigned bits = 0;
  for (int i = lo < 4 ? 4 : lo; i <= hi && i <= 11; ++i) bits |= 1u << (i - 4);
  return static_cast<std::uint8_t>(bits);
}

}  // namespace

void pawn_bit_tables_init() {
  for (int i = 0; i < 16; ++i) {
    bool on = i >= 4 && i <= 11;
    RANK_BIT[i] = on ? span(i, i) : 0;
    RANK_BITS_BELOW[i] = on ? span(4, i - 1) : 0;
    RANK_BITS_UPTO[i] = on ? span(4, i) : 0;
    RANK_BITS_ABOVE[i] = on ? span(i + 1, 11) : 0;
    RANK_BITS_FROM[i] = on ? span(i, 11) : 0;
    // The clipping in span handles the far edge: for row 10, NEXT3 asks for 11 to 13 and keeps
    // only 11, and for row 11 it is empty.
    RANK_BITS_NEXT1[i] = on ? span(i + 1, i + 1) : 0;
    RANK_BITS_NEXT2[i] = on ? span(i + 1, i + 2) : 0;
    RANK_BITS_NEXT3[i] = on ? span(i + 1, i + 3) : 0;
  }
  for (int b = 0; b < 256; ++b) {
    // An empty mask keeps these start values: lowest 11, highest 4.
    int lowest = 11, highest = 4, count = 0, mirror = 0;
    // Runs downwards so that the last write is the lowest set index.
    for (int i = 11; i >= 4; --i)
      if (b & (1 << (i - 4))) lowest = i;
    for (int i = 4; i <= 11; ++i) {
      if (!(b & (1 << (i - 4)))) continue;
      highest = i;
      ++count;
      // Row 5 (bit 1) becomes row 10 (bit 6).
      mirror |= 1 << (15 - i - 4);
    }
    BITS_LOWEST[b] = static_cast<std::uint8_t>(lowest);
    BITS_HIGHEST[b] = static_cast<std::uint8_t>(highest);
    BITS_COUNT[b] = static_cast<std::uint8_t>(count);
    BITS_MIRROR[b] = static_cast<std::uint8_t>(mirror);
  }
}
