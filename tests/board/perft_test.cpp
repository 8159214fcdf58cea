#include "board/perft.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "perft_positions.h"

namespace {

// The standard positions to the depths that run quickly, in both counting modes.
TEST(PerftTest, StandardPositions) {
  const std::vector<PerftPosition> positions = read_perft_positions();
  ASSERT_GE(positions.size(), 7u);
  for (const PerftPosition& p : positions) {
    SCOPED_TRACE(p.fen);
    Board board = board_of(p.fen.c_str());
    for (int depth = 1; depth <= static_cast<int>(p.counts.size()); ++depth) {
      const std::uint64_t expected = p.counts[depth - 1];
      if (expected > 200000) break;
      EXPECT_EQ(perft(board, depth, false), expected) << "depth " << depth;
      EXPECT_EQ(perft(board, depth, true), expected) << "depth " << depth << " full";
    }
  }
}

}  // namespace
