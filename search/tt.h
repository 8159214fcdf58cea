// The transposition table: clusters of four 16-byte entries keyed by the
// position hash, with separate lower and upper bounds and their depths.
#pragma once

#include <cstddef>
#include <cstdint>

#include "board/move.h"

inline constexpr int DEPTH_NONE = -128;
inline constexpr int TT_CLUSTER = 4;

struct TtEntry {
  std::uint32_t lock;  // high 32 bits of the key
  Move move;
  std::int8_t depth;  // greatest depth stored since the slot was claimed
  std::uint8_t date;
  std::int8_t move_depth;
  std::int8_t min_depth;
  std::int8_t max_depth;
  std::int16_t min_value;
  std::int16_t max_value;
};
static_assert(sizeof(TtEntry) == 16);

struct TranspositionTable {
  TtEntry* entries;
  std::size_t size;  // slots: entry count + 3, so the last cluster needs no wrap
  std::uint32_t mask;
  int date;
  int age[16];
  std::size_t used;
};

// Megabytes actually used for a "Hash" value: 0..3 mean 16; values beyond the
// announced range are brought back to 4..1024 so the table always has entries.
int tt_megabytes(int requested);
// Entry count (a power of two) whose 16-byte entries fit in the megabytes.
std::size_t tt_entry_count(int megabytes);

// The table must be zero-initialised or already initialised: old storage is released.
void tt_init(TranspositionTable& table);
// Storage for a "Hash" value (tt_megabytes), every entry empty.
void tt_alloc(TranspositionTable& table, int hash_megabytes);
void tt_free(TranspositionTable& table);
void tt_clear(TranspositionTable& table);
void tt_next_date(TranspositionTable& table);
void tt_set_date(TranspositionTable& table, int date);
void tt_store(TranspositionTable& table, std::uint64_t key, Move move, int depth, int min_value,
              int max_value);
bool tt_probe(TranspositionTable& table, std::uint64_t key, Move& move, int& min_depth,
              int& max_depth, int& min_value, int& max_value);
double tt_fill(const TranspositionTable& table);  // per mille
