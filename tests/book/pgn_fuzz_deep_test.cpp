// Damaged game texts never crash the reader or the book maker: a fixed-seed
// run of byte mutations over the wild fixture, in both formats.
#include <fstream>
#include <random>
#include <sstream>

#include "book/book_maker.h"
#include "book_fixture.h"

namespace {

// Starts each round from the same good text, makes one to eight random replacements, deletions or
// insertions, then passes the result through reading, tallying and entry building in both formats.
// Beyond surviving all that, the run must deliver at least one game.
TEST(PgnFuzz, MutatedTextsAreReadOrSkipped) {
  test_board_startup();
  std::ifstream in(ZEMRAK_TEST_DATA "/wild.pgn", std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  // The appended line gives the mutations opening-list syntax to damage, and keeps the text
  // non-empty should the fixture yield nothing.
  const std::string original = buffer.str() + "\nA00 \"x\" 1.e4 e5 *\n";
  const std::string alphabet = "{}()[];$\"%#*.-=+!?/\\\n 0123456789abcdefghxKQRBNO";
  std::mt19937 random(2026);
  int games = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text = original;
    const int edits = 1 + static_cast<int>(random() % 8);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = random() % text.size();
      switch (random() % 3) {
        case 0:
          text[at] = alphabet[random() % alphabet.size()];
          break;
        case 1:
          text.erase(at, 1 + random() % 20);
          break;
        default:
          text.insert(at, 1, static_cast<char>(random() % 256));
          break;
      }
      // A deletion can take the whole text, and the next edit's modulo by its size would then
      // divide by zero.
      if (text.empty()) text = "*";
    }
    for (GameFormat format : {GameFormat::PGN, GameFormat::ECO}) {
      BookTally tally;
      games_read_text(text, format, [&](const PgnGame& game) {
        std::string why;
        int line = 0;
        book_tally_game(tally, game, why, line);
        ++games;
      });
      book_tally_entries(tally);
    }
  }
  EXPECT_GT(games, 0);
}

}  // namespace
