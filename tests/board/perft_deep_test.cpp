/*
 * Checks perft against the counts of both data files, at each depth they list. One board serves
 * all depths of a position, so perft must leave it as it found it.
 */
#include "board/perft.h"
#include "board_fixture.h"
#include "perft_positions.h"

namespace {

// Every count, bulk counting; the full mode up to a few million leaves.
TEST(PerftDeepTest, StandardAndChess960PositionsToTheirDepths) {
  for (const bool chess960 : {false, true}) {
    for (const PerftPosition& p :
         read_perft_positions(chess960 ? "perft-chess960.epd" : "perft-standard.epd")) {
      SCOPED_TRACE(p.fen);
      Board board = board_of(p.fen.c_str(), chess960);
      for (int depth = 1; depth <= static_cast<int>(p.counts.size()); ++depth) {
        EXPECT_EQ(perft(board, depth, false), p.counts[depth - 1]) << "depth " << depth;
        // From 5,000,000 leaves up, only the bulk count is compared.
        if (p.counts[depth - 1] < 5000000) {
          EXPECT_EQ(perft(board, depth, true), p.counts[depth - 1]) << "depth " << depth << " full";
        }
      }
    }
  }
}

}  // namespace
