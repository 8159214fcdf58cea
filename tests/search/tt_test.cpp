#include "search/tt.h"

#include <gtest/gtest.h>

namespace {

// Keys of one cluster: the same low 32 bits, distinct high halves.
// Moves by their bits: the table keeps them, never reads them.
constexpr Move M77 = Move::from_bits(77), M88 = Move::from_bits(88), M111 = Move::from_bits(111),
               M222 = Move::from_bits(222), M333 = Move::from_bits(333), M5 = Move::from_bits(5);

constexpr std::uint64_t key_in_cluster(std::uint32_t lock, std::uint32_t index = 8) {
  return static_cast<std::uint64_t>(lock) << 32 | index;
}

class TtTest : public ::testing::Test {
 protected:
  void SetUp() override { tt_alloc(table, 4); }
  void TearDown() override { tt_free(table); }

  struct Probe {
    bool hit;
    Move move;
    int min_depth, max_depth, min_value, max_value;
  };
  Probe probe(std::uint64_t key) {
    Probe p{};
    p.hit = tt_probe(table, key, p.move, p.min_depth, p.max_depth, p.min_value, p.max_value);
    return p;
  }
  // Slot i of the cluster at index 8.
  TtEntry slot(int i) { return tt_entry_at(table, 8 + i); }

  TranspositionTable table{};
};

TEST(TtSize, EntryCountsFollowTheHashOption) {
  struct Case {
    int hash;
    std::size_t entries;
  };
  const Case cases[] = {
      {16, 1u << 20}, {5, 1u << 18},  {3, 1u << 20},    {0, 1u << 20},       {1024, 1u << 26},
      {4, 1u << 18},  {-7, 1u << 20}, {2048, 1u << 26}, {1 << 30, 1u << 26},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tt_entry_count(tt_megabytes(c.hash)), c.entries) << "Hash " << c.hash;
}

TEST_F(TtTest, AllocationHasThreeExtraSlotsAndStartsEmpty) {
  EXPECT_EQ(table.size, (1u << 18) + 3);
  EXPECT_EQ(table.mask, (1u << 18) - 1);
  EXPECT_FALSE(probe(key_in_cluster(0x12345678)).hit);
  // A key whose high half is 0 meets an empty slot: a hit without move or bounds.
  const Probe p = probe(key_in_cluster(0));
  EXPECT_TRUE(p.hit);
  EXPECT_EQ(p.move, MOVE_NONE);
  EXPECT_EQ(p.min_depth, DEPTH_NONE);
  EXPECT_EQ(p.max_depth, DEPTH_NONE);
  EXPECT_EQ(tt_fill(table), 0.0);
}

TEST_F(TtTest, TheShallowestSlotOfTheCurrentDateIsReplaced) {
  const int depths[4] = {5, 2, 7, 2};
  for (int i = 0; i < 4; ++i) tt_store(table, key_in_cluster(100 + i), M77, depths[i], 10, 20);
  for (int i = 0; i < 4; ++i) ASSERT_EQ(slot(i).lock, 100u + i);
  tt_store(table, key_in_cluster(200), M88, 4, 10, 20);
  EXPECT_EQ(slot(1).lock, 200u);  // the first of the two depth-2 slots
  EXPECT_EQ(slot(3).lock, 103u);
  EXPECT_FALSE(probe(key_in_cluster(101)).hit);
}

TEST_F(TtTest, AnOlderDateLosesWhateverItsDepth) {
  tt_store(table, key_in_cluster(100), M77, 60, 10, 20);
  tt_next_date(table);
  for (int i = 1; i < 4; ++i) tt_store(table, key_in_cluster(100 + i), M77, 0, 10, 20);
  tt_store(table, key_in_cluster(200), M88, 0, 10, 20);
  EXPECT_EQ(slot(0).lock, 200u);
  // A probe refreshes the date, so a found entry is kept like a new one.
  tt_next_date(table);
  EXPECT_TRUE(probe(key_in_cluster(200)).hit);
  tt_store(table, key_in_cluster(300), M88, 0, 10, 20);
  EXPECT_EQ(slot(0).lock, 200u);
  EXPECT_EQ(slot(1).lock, 300u);
}

TEST_F(TtTest, BoundsAndMoveAreKeptByDepth) {
  const std::uint64_t key = key_in_cluster(42);
  tt_store(table, key, M111, 5, 50, 30000);  // lower bound only
  tt_store(table, key, M222, 3, 80, 90);     // shallower: bound kept, upper bound new
  Probe p = probe(key);
  EXPECT_EQ(p.min_value, 50);
  EXPECT_EQ(p.min_depth, 5);
  EXPECT_EQ(p.max_value, 90);
  EXPECT_EQ(p.max_depth, 3);
  EXPECT_EQ(p.move, M111);  // move of depth 5 kept against depth 3

  tt_store(table, key, MOVE_NONE, 5, 60, 30000);  // equal depth replaces; no move keeps move
  p = probe(key);
  EXPECT_EQ(p.min_value, 60);
  EXPECT_EQ(p.move, M111);
  EXPECT_EQ(slot(0).depth, 5);

  // A PV store at the lowest depth gives a moveless slot its move, nothing else.
  const std::uint64_t other = key_in_cluster(43);
  tt_store(table, other, MOVE_NONE, 4, 10, 30000);
  tt_store(table, other, M333, -127, -30000, 30000);
  p = probe(other);
  EXPECT_EQ(p.move, M333);
  EXPECT_EQ(p.min_value, 10);
  EXPECT_EQ(p.min_depth, 4);
}

// Two threads storing into one slot at once can leave the words of two
// stores in it. Such a slot misses for both keys, unless the stores differ
// only in the check word's own fields: then it is exactly the store whose
// check word it has.
TEST_F(TtTest, ASlotMixedFromTwoStoresNeverMixesThem) {
  struct Store {
    std::uint32_t lock;
    Move move;
    int depth, min_value, max_value;
  };
  struct Case {
    Store a, b;
    bool same_data;
  } cases[] = {
      {{42, M111, 5, 50, 30000}, {42, M111, 3, 80, 90}, false},    // one position, other bounds
      {{42, M111, 5, 50, 60}, {42, M111, 5, 50, 61}, false},       // only the upper bound
      {{42, M111, 5, 50, 60}, {7, M333, 9, -20, 10}, false},       // everything differs
      {{42, M111, 5, 50, 30000}, {42, M222, 5, 50, 30000}, true},  // only the move
      {{42, M111, 5, 50, 60}, {43, M111, 5, 50, 60}, true},        // only the position
  };
  for (const Case& c : cases) {
    TtSlot words[2];
    const Store* stores[2] = {&c.a, &c.b};
    for (int i = 0; i < 2; ++i) {
      tt_clear(table);
      const Store& s = *stores[i];
      tt_store(table, key_in_cluster(s.lock), s.move, s.depth, s.min_value, s.max_value);
      words[i] = table.entries[8];
    }
    ASSERT_EQ(words[0].data == words[1].data, c.same_data);
    for (int i = 0; i < 2; ++i) {
      tt_clear(table);
      table.entries[8] = TtSlot{words[i].check, words[1 - i].data};
      const Store& own = *stores[i];
      const Store& other = *stores[1 - i];
      const Probe p = probe(key_in_cluster(own.lock));
      EXPECT_EQ(p.hit, c.same_data) << own.lock << " " << other.lock;
      if (p.hit) {
        EXPECT_EQ(p.move, own.move);
        EXPECT_EQ(p.min_value, own.min_value);
      }
      if (other.lock != own.lock) {
        EXPECT_FALSE(probe(key_in_cluster(other.lock)).hit);
      }
    }
  }
}

TEST_F(TtTest, DatesWrapAndFillCountsFirstWritesOfTheDate) {
  for (int i = 0; i < 16; ++i) tt_next_date(table);
  EXPECT_EQ(table.date, 0);
  tt_set_date(table, 3);
  EXPECT_EQ(table.age[3], 0);
  EXPECT_EQ(table.age[2], 1);
  EXPECT_EQ(table.age[4], 15);

  tt_store(table, key_in_cluster(1, 0), M5, 1, 1, 2);
  tt_store(table, key_in_cluster(1, 0), M5, 2, 1, 2);  // same slot again: not counted
  tt_store(table, key_in_cluster(2, 64), M5, 1, 1, 2);
  EXPECT_EQ(table.used.load(), 2u);
  EXPECT_DOUBLE_EQ(tt_fill(table), 2.0 / table.size * 1000.0);
  tt_clear(table);
  EXPECT_EQ(table.used.load(), 0u);
  EXPECT_EQ(table.date, 0);
}

}  // namespace
