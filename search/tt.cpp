#include "search/tt.h"

#include <algorithm>
#include <atomic>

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

// Spreads every bit of the data word over the check word's lock bits.
constexpr std::uint64_t FOLD_FACTOR = 0x9E3779B97F4A7C15ull;

// The words of an entry before folding: the key word holds the lock (bits
// 32..63), the move (16..31) and the lower bound (0..15); the data word holds
// the upper bound (0..15), depth, date, move depth, lower- and upper-bound
// depths (a byte each from bit 16 on). Replacement reads the date and depth
// straight from the stored data word.
struct Words {
  std::uint64_t key;
  std::uint64_t data;
};
constexpr int LOCK_SHIFT = 32;
constexpr int MOVE_SHIFT = 16;
constexpr int DEPTH_SHIFT = 16;
constexpr int DATE_SHIFT = 24;
constexpr int MOVE_DEPTH_SHIFT = 32;
constexpr int MIN_DEPTH_SHIFT = 40;
constexpr int MAX_DEPTH_SHIFT = 48;

constexpr std::uint64_t fold(std::uint64_t data) { return data * FOLD_FACTOR; }

constexpr std::uint64_t byte_at(int value, int shift) {
  return static_cast<std::uint64_t>(static_cast<std::uint8_t>(value)) << shift;
}
constexpr std::int8_t depth_at(std::uint64_t data, int shift) {
  return static_cast<std::int8_t>(static_cast<std::uint8_t>(data >> shift));
}
constexpr int data_date(std::uint64_t data) {
  return static_cast<int>((data >> DATE_SHIFT) & 0xFF);
}
constexpr int data_depth(std::uint64_t data) { return depth_at(data, DEPTH_SHIFT); }

constexpr Words encode(const TtEntry& e) {
  const std::uint64_t key = static_cast<std::uint64_t>(e.lock) << LOCK_SHIFT |
                            static_cast<std::uint64_t>(e.move.bits()) << MOVE_SHIFT |
                            static_cast<std::uint16_t>(e.min_value);
  const std::uint64_t data =
      static_cast<std::uint16_t>(e.max_value) | byte_at(e.depth, DEPTH_SHIFT) |
      byte_at(e.date, DATE_SHIFT) | byte_at(e.move_depth, MOVE_DEPTH_SHIFT) |
      byte_at(e.min_depth, MIN_DEPTH_SHIFT) | byte_at(e.max_depth, MAX_DEPTH_SHIFT);
  return Words{key, data};
}

constexpr TtEntry decode(const Words& w) {
  return TtEntry{static_cast<std::uint32_t>(w.key >> LOCK_SHIFT),
                 Move::from_bits((w.key >> MOVE_SHIFT) & 0xFFFF),
                 depth_at(w.data, DEPTH_SHIFT),
                 static_cast<std::uint8_t>(data_date(w.data)),
                 depth_at(w.data, MOVE_DEPTH_SHIFT),
                 depth_at(w.data, MIN_DEPTH_SHIFT),
                 depth_at(w.data, MAX_DEPTH_SHIFT),
                 static_cast<std::int16_t>(w.key),
                 static_cast<std::int16_t>(w.data)};
}

// atomic_ref needs a non-const object even to load.
std::uint64_t load_word(const std::uint64_t& word) {
  return std::atomic_ref<std::uint64_t>(const_cast<std::uint64_t&>(word))
      .load(std::memory_order_relaxed);
}

void store_word(std::uint64_t& word, std::uint64_t value) {
  std::atomic_ref<std::uint64_t>(word).store(value, std::memory_order_relaxed);
}

// The slot's words as one store left them, or a key word whose lock no
// position has when two stores were mixed.
Words load(const TtSlot& slot) {
  const std::uint64_t data = load_word(slot.data);
  return Words{load_word(slot.check) ^ fold(data), data};
}

void save(TtSlot& slot, const Words& w) {
  store_word(slot.data, w.data);
  store_word(slot.check, w.key ^ fold(w.data));
}

constexpr std::uint32_t lock_of(const Words& w) {
  return static_cast<std::uint32_t>(w.key >> LOCK_SHIFT);
}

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

TtSlot* cluster_of(TranspositionTable& table, std::uint64_t key) {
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
  while (count * 2 * sizeof(TtSlot) <= bytes) count *= 2;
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
  const std::size_t size = count + TT_CLUSTER - 1;
  table.entries = static_cast<TtSlot*>(my_malloc(size * sizeof(TtSlot)));
  table.size = size;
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
  // No search runs now: plain stores, which the compiler may widen.
  const Words empty = encode(empty_entry(table.date));
  const TtSlot slot{empty.key ^ fold(empty.data), empty.data};
  for (std::size_t i = 0; i < table.size; ++i) table.entries[i] = slot;
}

void tt_next_date(TranspositionTable& table) { tt_set_date(table, (table.date + 1) % DATE_COUNT); }

void tt_set_date(TranspositionTable& table, int date) {
  table.date = date;
  for (int d = 0; d < DATE_COUNT; ++d) table.age[d] = (date - d + DATE_COUNT) % DATE_COUNT;
  table.used.store(0, std::memory_order_relaxed);
}

void tt_store(TranspositionTable& table, std::uint64_t key, Move move, int depth, int min_value,
              int max_value) {
  std::size_t claimed = 0;
  tt_store(table, claimed, key, move, depth, min_value, max_value);
  tt_add_used(table, claimed);
}

void tt_add_used(TranspositionTable& table, std::size_t count) {
  if (count > 0) table.used.fetch_add(count, std::memory_order_relaxed);
}

void tt_store(TranspositionTable& table, std::size_t& claimed, std::uint64_t key, Move move,
              int depth, int min_value, int max_value) {
  const std::uint32_t lock = static_cast<std::uint32_t>(key >> 32);
  TtSlot* cluster = cluster_of(table, key);

  // Step 1: the position already has a slot; merge field by field, deeper wins.
  for (int i = 0; i < TT_CLUSTER; ++i) {
    const Words w = load(cluster[i]);
    if (lock_of(w) != lock) continue;
    TtEntry e = decode(w);
    if (e.date != table.date) ++claimed;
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
    save(cluster[i], encode(e));
    return;
  }

  // Step 2: replace the slot of the oldest date, and within a date the shallowest.
  TtSlot* victim = cluster;
  std::uint64_t victim_data = load_word(cluster[0].data);
  int best_score =
      table.age[data_date(victim_data) % DATE_COUNT] * AGE_WEIGHT - data_depth(victim_data);
  for (int i = 1; i < TT_CLUSTER; ++i) {
    const std::uint64_t data = load_word(cluster[i].data);
    const int score = table.age[data_date(data) % DATE_COUNT] * AGE_WEIGHT - data_depth(data);
    if (score > best_score) {
      best_score = score;
      victim = cluster + i;
      victim_data = data;
    }
  }

  // Step 3: claim it whole.
  if (data_date(victim_data) != table.date) ++claimed;
  const TtEntry e{lock,
                  move,
                  static_cast<std::int8_t>(depth),
                  static_cast<std::uint8_t>(table.date),
                  static_cast<std::int8_t>(move != MOVE_NONE ? depth : DEPTH_NONE),
                  static_cast<std::int8_t>(min_value > MIN_VALUE_NONE ? depth : DEPTH_NONE),
                  static_cast<std::int8_t>(max_value < MAX_VALUE_NONE ? depth : DEPTH_NONE),
                  static_cast<std::int16_t>(min_value),
                  static_cast<std::int16_t>(max_value)};
  save(*victim, encode(e));
}

bool tt_probe(TranspositionTable& table, std::uint64_t key, Move& move, int& min_depth,
              int& max_depth, int& min_value, int& max_value) {
  const std::uint32_t lock = static_cast<std::uint32_t>(key >> 32);
  TtSlot* cluster = cluster_of(table, key);
  for (int i = 0; i < TT_CLUSTER; ++i) {
    Words w = load(cluster[i]);
    if (lock_of(w) != lock) continue;
    // A found entry is refreshed to the current date (not counted as used).
    if (data_date(w.data) != table.date) {
      w.data = (w.data & ~(std::uint64_t{0xFF} << DATE_SHIFT)) | byte_at(table.date, DATE_SHIFT);
      save(cluster[i], w);
    }
    move = Move::from_bits((w.key >> MOVE_SHIFT) & 0xFFFF);
    min_depth = depth_at(w.data, MIN_DEPTH_SHIFT);
    max_depth = depth_at(w.data, MAX_DEPTH_SHIFT);
    min_value = static_cast<std::int16_t>(w.key);
    max_value = static_cast<std::int16_t>(w.data);
    return true;
  }
  return false;
}

// Two threads claiming one slot both count it, so with several threads the
// count can pass the size; the permille a GUI reads stays at most 1000.
double tt_fill(const TranspositionTable& table) {
  if (table.size == 0) return 0.0;
  const double fill = static_cast<double>(table.used.load(std::memory_order_relaxed)) /
                      static_cast<double>(table.size) * 1000.0;
  return std::min(fill, 1000.0);
}

TtEntry tt_entry_at(const TranspositionTable& table, std::size_t index) {
  return decode(load(table.entries[index]));
}
