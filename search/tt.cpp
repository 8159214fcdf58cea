#include "search/tt.h"

#include "runtime/shims.h"

namespace {

constexpr int MIN_VALUE_NONE = -30000;
constexpr int MAX_VALUE_NONE = 30000;

// "Hash" in megabytes: the announced range, and what 0..3 stand for.
constexpr int HASH_MIN = 4;
constexpr int HASH_MAX = 1024;
constexpr int HASH_DEFAULT = 16;
// Dates run in a 4-bit cycle; an entry's age is how many searches ago it was touched.
constexpr int DATE_COUNT = 16;
// Age weighs more than any depth in the choice of a slot to replace.
constexpr int AGE_WEIGHT = 256;

TtEntry empty_entry(int date) {
  return TtEntry{0,
                 MOVE_NONE,
                 DEPTH_NONE,
                 static_cast<std::uint8_t>(date),
                 DEPTH_NONE,
                 DEPTH_NONE,
                 DEPTH_NONE,
                 MIN_VALUE_NONE,
                 MAX_VALUE_NONE};
}

TtEntry* cluster_of(TranspositionTable& table, std::uint64_t key) {
  return table.entries + (static_cast<std::uint32_t>(key) & table.mask);
}

}  // namespace

int tt_megabytes(int requested) {
  if (requested < HASH_MIN) return HASH_DEFAULT;  // 0..3 (and nonsense below) mean the default
  if (requested > HASH_MAX) return HASH_MAX;
  return requested;
}

std::size_t tt_entry_count(int megabytes) {
  const std::size_t bytes = static_cast<std::size_t>(megabytes) << 20;
  std::size_t count = 1;
  while (count * 2 * sizeof(TtEntry) <= bytes) count *= 2;
  return count;
}

void tt_init(TranspositionTable& table) {
  // A second start of the engine in the same process (the plug-in loaded
  // again) finds the old storage still there.
  if (table.entries) engine_free(table.entries);
  table.entries = nullptr;
  table.size = 0;
  table.mask = 0;
  tt_set_date(table, 0);
}

void tt_alloc(TranspositionTable& table, int hash_megabytes) {
  const std::size_t count = tt_entry_count(tt_megabytes(hash_megabytes));
  table.entries = static_cast<TtEntry*>(my_malloc((count + TT_CLUSTER - 1) * sizeof(TtEntry)));
  table.size = count + TT_CLUSTER - 1;
  table.mask = static_cast<std::uint32_t>(count - 1);
  tt_clear(table);
}

void tt_free(TranspositionTable& table) {
  if (table.entries) engine_free(table.entries);
  table.entries = nullptr;
  table.size = 0;
  table.mask = 0;
}

void tt_clear(TranspositionTable& table) {
  tt_set_date(table, 0);
  const TtEntry empty = empty_entry(table.date);
  for (std::size_t i = 0; i < table.size; ++i) table.entries[i] = empty;
}

void tt_next_date(TranspositionTable& table) { tt_set_date(table, (table.date + 1) % DATE_COUNT); }

void tt_set_date(TranspositionTable& table, int date) {
  table.date = date;
  for (int d = 0; d < DATE_COUNT; ++d) table.age[d] = (date - d + DATE_COUNT) % DATE_COUNT;
  table.used = 0;
}

void tt_store(TranspositionTable& table, std::uint64_t key, Move move, int depth, int min_value,
              int max_value) {
  const std::uint32_t lock = static_cast<std::uint32_t>(key >> 32);
  TtEntry* cluster = cluster_of(table, key);

  // Step 1: the position already has a slot; merge field by field, deeper wins.
  for (int i = 0; i < TT_CLUSTER; ++i) {
    TtEntry& e = cluster[i];
    if (e.lock != lock) continue;
    if (e.date != table.date) ++table.used;
    e.date = static_cast<std::uint8_t>(table.date);
    if (depth > e.depth) e.depth = static_cast<std::int8_t>(depth);
    if (move != MOVE_NONE && depth >= e.move_depth) {
      e.move_depth = static_cast<std::int8_t>(depth);
      e.move = move;
    }
    if (min_value > MIN_VALUE_NONE && depth >= e.min_depth) {
      e.min_depth = static_cast<std::int8_t>(depth);
      e.min_value = static_cast<std::int16_t>(min_value);
    }
    if (max_value < MAX_VALUE_NONE && depth >= e.max_depth) {
      e.max_depth = static_cast<std::int8_t>(depth);
      e.max_value = static_cast<std::int16_t>(max_value);
    }
    return;
  }

  // Step 2: replace the slot of the oldest date, and within a date the shallowest.
  TtEntry* victim = cluster;
  int best_score = table.age[cluster[0].date % DATE_COUNT] * AGE_WEIGHT - cluster[0].depth;
  for (int i = 1; i < TT_CLUSTER; ++i) {
    const int score = table.age[cluster[i].date % DATE_COUNT] * AGE_WEIGHT - cluster[i].depth;
    if (score > best_score) {
      best_score = score;
      victim = cluster + i;
    }
  }

  // Step 3: claim it whole.
  if (victim->date != table.date) ++table.used;
  victim->lock = lock;
  victim->date = static_cast<std::uint8_t>(table.date);
  victim->depth = static_cast<std::int8_t>(depth);
  victim->move_depth = static_cast<std::int8_t>(move != MOVE_NONE ? depth : DEPTH_NONE);
  victim->move = move;
  victim->min_depth = static_cast<std::int8_t>(min_value > MIN_VALUE_NONE ? depth : DEPTH_NONE);
  victim->max_depth = static_cast<std::int8_t>(max_value < MAX_VALUE_NONE ? depth : DEPTH_NONE);
  victim->min_value = static_cast<std::int16_t>(min_value);
  victim->max_value = static_cast<std::int16_t>(max_value);
}

bool tt_probe(TranspositionTable& table, std::uint64_t key, Move& move, int& min_depth,
              int& max_depth, int& min_value, int& max_value) {
  const std::uint32_t lock = static_cast<std::uint32_t>(key >> 32);
  TtEntry* cluster = cluster_of(table, key);
  for (int i = 0; i < TT_CLUSTER; ++i) {
    TtEntry& e = cluster[i];
    if (e.lock != lock) continue;
    e.date = static_cast<std::uint8_t>(table.date);
    move = e.move;
    min_depth = e.min_depth;
    max_depth = e.max_depth;
    min_value = e.min_value;
    max_value = e.max_value;
    return true;
  }
  return false;
}

double tt_fill(const TranspositionTable& table) {
  if (table.size == 0) return 0.0;
  return static_cast<double>(table.used) / static_cast<double>(table.size) * 1000.0;
}
