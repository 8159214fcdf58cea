// The transposition table: clusters of four 16-byte entries keyed by the
// position hash, with separate lower and upper bounds and their depths. The
// searches of several threads read and write it at once, without locks.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "board/move.h"

inline constexpr int DEPTH_NONE = -128;
inline constexpr int TT_CLUSTER = 4;

// One entry as the table's functions see it.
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

// One entry as stored: two words that the search reads and writes whole with
// relaxed atomics (std::atomic_ref; clearing, between searches, writes them
// plainly). `check` holds the lock, the move and the lower bound, XORed with
// a hash of `data`: a slot whose words come from two different stores (two
// threads writing it at once) decodes to a wrong lock and is never a hit, so
// it never lends a value, bound or move of another store.
struct TtSlot {
  alignas(8) std::uint64_t check;
  std::uint64_t data;
};
static_assert(sizeof(TtSlot) == 16);

struct TranspositionTable {
  TtSlot* entries;
  std::size_t size;  // slots: entry count + 3, so the last cluster needs no wrap
  std::uint32_t mask;
  int date;  // set between searches only; every thread reads it
  int age[16];
  // Slots first written under the current date. Each search counts its own
  // and adds them here before the fill is read (two threads claiming one
  // slot at once may both count it, which only the fill shows).
  std::atomic<std::size_t> used;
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
// Stores the bounds; a slot first written under the current date adds one
// to claimed, which the caller passes on with tt_add_used.
void tt_store(TranspositionTable& table, std::size_t& claimed, std::uint64_t key, Move move,
              int depth, int min_value, int max_value);
// The same, counted in the table at once.
void tt_store(TranspositionTable& table, std::uint64_t key, Move move, int depth, int min_value,
              int max_value);
void tt_add_used(TranspositionTable& table, std::size_t count);
// Starts loading the cluster of key, so that a probe soon after finds it in cache.
inline void tt_prefetch(const TranspositionTable& table, std::uint64_t key) {
  __builtin_prefetch(table.entries + (static_cast<std::uint32_t>(key) & table.mask));
}
bool tt_probe(TranspositionTable& table, std::uint64_t key, Move& move, int& min_depth,
              int& max_depth, int& min_value, int& max_value);
double tt_fill(const TranspositionTable& table);  // per mille
// The entry in slot index, decoded (tests and tools).
TtEntry tt_entry_at(const TranspositionTable& table, std::size_t index);
