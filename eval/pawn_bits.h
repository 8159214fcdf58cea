// Bit-mask tables over 8-bit rank (or file) masks: bit i - 4 stands for row or
// column i (4..11). Filled once at start-up; 16-entry tables are 0 outside 4..11.
#pragma once

#include <cstdint>

extern std::uint8_t RANK_BIT[16];
extern std::uint8_t RANK_BITS_BELOW[16];
extern std::uint8_t RANK_BITS_UPTO[16];
extern std::uint8_t RANK_BITS_ABOVE[16];
extern std::uint8_t RANK_BITS_FROM[16];
extern std::uint8_t RANK_BITS_NEXT1[16];
extern std::uint8_t RANK_BITS_NEXT2[16];
extern std::uint8_t RANK_BITS_NEXT3[16];

extern std::uint8_t BITS_LOWEST[256];   // 11 for an empty mask
extern std::uint8_t BITS_HIGHEST[256];  // 4 for an empty mask
extern std::uint8_t BITS_COUNT[256];
extern std::uint8_t BITS_MIRROR[256];  // index i -> 15 - i: the other colour's relative rows

void pawn_bit_tables_init();
