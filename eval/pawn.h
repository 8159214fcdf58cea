// Pawn-structure table: doubled, isolated, backward and candidate pawns and
// the pawn facts later terms need, cached by pawn_hash.
#pragma once

#include <array>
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
  // king_shelter on each colour's castle squares (king side, queen side),
  // which reads the pawns only, less shelter_without_pawns: the entry of a
  // board without pawns stays all 0, as the zero-filled table has it.
  std::int16_t castle_shelter[2][2];

  bool operator==(const PawnInfo&) const = default;
};

struct PawnTable {
  PawnInfo* entries;
  int size;
  int mask;
  HashTableStats stats;
  // What the entries were computed with (eval_context_use_params and
  // EvalContext::set_scales set them).
  const EvalParams* params = &EVAL_PARAMS_DESCRIBED;
  int weight = WEIGHT_UNIT;  // "Pawn Structure" in 256ths
};
// How far a passed (or candidate) pawn has come, by relative row, in 256ths:
// 0 up to its third rank, 26, 77 and 154 on its fourth to sixth, 256 on its seventh.
inline constexpr std::array<int, 16> PASSED_RANK_FACTOR = {0, 0, 0, 0, 0, 0, 0, 26, 77, 154, 256};

// A cold table; alloc releases nothing, free leaves an empty record.
void pawn_table_alloc(PawnTable& table);
void pawn_table_free(PawnTable& table);
void pawn_table_clear(PawnTable& table);

// The probe's miss: compute the entry with the table's parameters, lock it
// and overwrite its slot.
void pawn_store(PawnTable& table, PawnInfo& out, const Board& board);
// In the header so that a hit costs no call.
inline void pawn_probe(PawnTable& table, PawnInfo& out, const Board& board) {
  const PawnInfo& entry = table.entries[static_cast<std::uint32_t>(board.pawn_hash) & table.mask];
  ++table.stats.probes;
  if (entry.lock == static_cast<std::uint32_t>(board.pawn_hash >> 32)) {
    ++table.stats.hits;
    out = entry;
    return;
  }
  pawn_store(table, out, board);
}
// Every field but lock, from the pawn lists and rank bits.
template <const EvalParams& S = EVAL_PARAMS_DESCRIBED>
void pawn_compute(PawnInfo& out, const Board& board, int weight = WEIGHT_UNIT, EvalSet<S> set = {});
