// Pawn-structure table: doubled, isolated, backward and candidate pawns and
// the pawn facts later terms need, cached by pawn_hash.
#pragma once

#include <cstdint>

#include "board/board.h"
#include "eval/material.h"

inline constexpr std::uint8_t PF_SECOND_RANK_PAWN = 1;

inline constexpr int PAWN_TABLE_SIZE = 16384;

// Also the layout of a table entry.
struct PawnInfo {
  std::uint32_t lock;  // high 32 bits of pawn_hash
  std::int16_t opening;
  std::int16_t endgame;
  std::uint8_t flags[2];
  std::uint8_t passed_bits[2];  // columns (bit of column - 4) holding a passed pawn
  std::uint8_t single_file[2];  // 0, or column | relative row << 4 of the front pawn

  bool operator==(const PawnInfo&) const = default;
};

struct PawnTable {
  PawnInfo* entries;
  int size;
  int mask;
};

extern PawnTable pawn_table;
extern int pawn_weight;
extern int PASSED_RANK_FACTOR[16];  // by relative row: 0..256
extern HashTableStats pawn_stats;

// pawn_option is the "Pawn Structure" percentage (0..400).
void pawn_table_init(int pawn_option);
void pawn_table_alloc();
void pawn_table_clear();

void pawn_probe(PawnInfo& out, const Board& board);
// Every field but lock, from the pawn lists and rank bits.
void pawn_compute(PawnInfo& out, const Board& board);
