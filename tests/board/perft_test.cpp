/*
 * Compares perft with the counts of both data files at shallow depths, once with bulk counting and
 * once in full.
 */
#include "board/perft.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "perft_positions.h"

namespace {

// The positions to the depths that run quickly, in both counting modes.
TEST(PerftTest, StandardAndChess960Positions) {
  for (const bool chess960 : {false, true}) {
    const std::vector<PerftPosition> positions =
        read_perft_positions(chess960 ? "perft-chess960.epd" : "perft-standard.epd");
    // The reader returns an empty list when a file can't be opened, and the loop below would then
    // pass without checking anything.
    ASSERT_GE(positions.size(), chess960 ? 30u : 7u);
    for (const PerftPosition& p : positions) {
      SCOPED_TRACE(p.fen);
      Board board = board_of(p.fen.c_str(), chess960);
      for (int depth = 1; depth <= static_cast<int>(p.counts.size()); ++depth) {
        const std::uint64_t expected = p.counts[depth - 1];
        // Leaves the deeper counts of this position out too.
        if (expected > 200000) break;
        EXPECT_EQ(perft(board, depth, false), expected) << "depth " << depth;
        EXPECT_EQ(perft(board, depth, true), expected) << "depth " << depth << " full";
      }
    }
  }
}

}  // namespace
