// Book keys are the engine's position hash and must equal the published keys
// of the book standard, or no book made by another tool would be found.
#include "book_fixture.h"

namespace {

TEST(BookKeys, EqualThePublishedKeys) {
  struct Case {
    std::vector<const char*> moves;
    std::uint64_t key;
  };
  const Case cases[] = {
      {{}, 0x463B96181691FC9C},
      {{"e2e4"}, 0x823C9B50FD114196},
      {{"e2e4", "d7d5"}, 0x0756B94461C50FB0},
      {{"e2e4", "d7d5", "e4e5"}, 0x662FAFB965DB29D4},
      {{"e2e4", "d7d5", "e4e5", "f7f5"}, 0x22A48B5A8E47FF78},  // en passant possible
      {{"e2e4", "d7d5", "e4e5", "f7f5", "e1e2"}, 0x652A607CA3F242C1},
      {{"e2e4", "d7d5", "e4e5", "f7f5", "e1e2", "e8f7"}, 0x00FDD303C946BDD9},
      {{"a2a4", "b7b5", "h2h4", "b5b4", "c2c4"}, 0x3C8123EA7B067637},
      {{"a2a4", "b7b5", "h2h4", "b5b4", "c2c4", "b4c3", "a1a3"}, 0x5C3F9B829B279560},
  };
  for (const Case& c : cases) {
    const Board board = board_after(c.moves);
    EXPECT_EQ(board.hash, c.key) << "after " << c.moves.size() << " plies";
  }
}

}  // namespace
