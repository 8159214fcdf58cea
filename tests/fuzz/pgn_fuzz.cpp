// The PGN and ECO readers and the book maker's use of their games: any text
// gives games (some marked unusable), and every usable one is counted.
#include "book/book_maker.h"
#include "book/pgn.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  test_board_startup();
  if (size == 0) return 0;
  const GameFormat format = data[0] & 1 ? GameFormat::ECO : GameFormat::PGN;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  BookTally tally;
  tally.options.max_ply = 24;
  games_read_text(text, format, [&](const PgnGame& game) {
    FUZZ_CHECK(game.moves.size() == game.move_lines.size(), "a line for every move");
    std::string why;
    int line = 0;
    try {
      book_tally_game(tally, game, why, line);
    } catch (const EngineThreadExit&) {
      // A FEN tag the board refuses.
    }
  });
  const std::vector<BookEntry> entries = book_tally_entries(tally);
  for (const BookEntry& e : entries) FUZZ_CHECK(e.weight > 0, "an entry of weight 0");
  return 0;
}
