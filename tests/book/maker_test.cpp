// Books made from games, read back by the engine's reader.
#include <map>

#include "book/book_maker.h"
#include "book_fixture.h"
#include "runtime/shims.h"

namespace {

// The tally of one file's games, together with the games that were refused.
struct Made {
  BookTally tally;
  std::vector<std::string> skipped;  // "line: reason"
};

// Reads a game file into a new tally. The options are set before reading because games are tallied
// as they arrive. A refused game is noted in skipped and reading goes on; only a failure of the
// file itself fails the test.
Made make_from(const char* file, BookMakerOptions options) {
  test_board_startup();
  Made made;
  made.tally.options = options;
  std::string error;
  EXPECT_TRUE(games_read_file(
      file, GameFormat::PGN,
      [&](const PgnGame& game) {
        std::string why;
        int line = 0;
        if (!book_tally_game(made.tally, game, why, line))
          made.skipped.push_back(std::to_string(line) + ": " + why);
      },
      error));
  return made;
}

// move text -> weight of the position's entries, through the engine's move text.
std::map<std::string, int> weights_at(const std::vector<BookEntry>& entries, const Board& board) {
  // A position without entries gives an empty map, which the tests use to show that a line is
  // absent.
  std::map<std::string, int> found;
  for (const BookEntry& e : entries)
    if (e.key == board.hash) found[text_of(book_move_to_engine(e.move, board))] = e.weight;
  return found;
}

using Weights = std::map<std::string, int>;
constexpr const char* SMALL = ZEMRAK_TEST_DATA "/small.pgn";

// With default options a move's weight is the number of games that played it: e2e4 4 and d2d4 1
// add up to the five games used.
TEST(BookMaker, CountsGamesAndSkipsTheBrokenOne) {
  const Made made = make_from(SMALL, {});
  EXPECT_EQ(made.tally.games_used, 5);
  ASSERT_EQ(made.skipped.size(), 1u);
  // The number is the line of the refused move, not a count of games.
  EXPECT_EQ(made.skipped[0], "23: illegal or ambiguous move \"Ke3\"");

  const std::vector<BookEntry> entries = book_tally_entries(made.tally);
  EXPECT_EQ(weights_at(entries, board_after({})), (Weights{{"e2e4", 4}, {"d2d4", 1}}));
  EXPECT_EQ(weights_at(entries, board_after({"e2e4", "e7e5", "g1f3"})),
            (Weights{{"b8c6", 1}, {"g8f6", 1}}));
  // Castling kept right for both sides.
  EXPECT_EQ(weights_at(entries, board_after({"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "f8c5"})),
            (Weights{{"e1g1", 1}}));
  EXPECT_EQ(weights_at(entries, board_after({"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "f8c5", "e1g1",
                                             "g8f6", "d2d3"})),
            (Weights{{"e8g8", 1}}));
  // Promotions to a queen and to a knight are two moves of one position.
  const Board before_promotion =
      board_after({"e2e4", "d7d5", "e4d5", "c7c6", "d5c6", "g8f6", "c6b7", "b8d7"});
  EXPECT_EQ(weights_at(entries, before_promotion), (Weights{{"b7a8q", 1}, {"b7a8n", 1}}));
}

// Each case tallies the same file again with one option changed and looks at a single position.
TEST(BookMaker, OptionsShapeTheBook) {
  struct Case {
    const char* name;
    BookMakerOptions options;
    std::vector<const char*> moves;  // the position looked at
    Weights expected;
  };
  BookMakerOptions results;
  // A win for the side that moved counts 2, a draw 1 and a loss 0. So d2d4, lost by White,
  // vanishes from the first position, while Black's reply d7d5 gets 2.
  results.weights = BookWeights::RESULTS;
  BookMakerOptions shallow;
  // Keeps only the first half-move of a game.
  shallow.max_ply = 1;
  BookMakerOptions popular;
  // Drops moves played in fewer than two games, such as d2d4.
  popular.min_games = 2;
  BookMakerOptions white_only;
  // Keeps only moves made by this side, so positions with the other side to move have no entries.
  white_only.only_colour = WHITE;
  BookMakerOptions black_only;
  black_only.only_colour = BLACK;
  const Case cases[] = {
      // e4: a win, a draw, an unknown result (a draw) and a win; d4 lost.
      {"results", results, {}, {{"e2e4", 2 + 1 + 1 + 2}}},
      {"results_for_black", results, {"d2d4"}, {{"d7d5", 2}}},
      {"shallow", shallow, {}, {{"e2e4", 4}, {"d2d4", 1}}},
      {"shallow_has_no_reply", shallow, {"e2e4"}, {}},
      {"popular", popular, {"e2e4"}, {{"e7e5", 2}, {"d7d5", 2}}},
      {"popular_drops_rare", popular, {}, {{"e2e4", 4}}},
      {"white_only", white_only, {"e2e4"}, {}},
      {"white_only_first", white_only, {}, {{"e2e4", 4}, {"d2d4", 1}}},
      {"black_only", black_only, {}, {}},
      {"black_only_reply", black_only, {"e2e4"}, {{"e7e5", 2}, {"d7d5", 2}}},
  };
  for (const Case& c : cases) {
    const Made made = make_from(SMALL, c.options);
    EXPECT_EQ(weights_at(book_tally_entries(made.tally), board_after(c.moves)), c.expected)
        << c.name;
  }
}

// Weights are 16-bit, so 100000 games can't be stored as they are. The position's moves shrink by
// one common factor: 100000 becomes 65535 and 50000 becomes 32767.5, cut to 32767. Capping each
// move alone would leave 50000 and distort the ratio.
TEST(BookMaker, HeavyPositionsAreScaledTogether) {
  test_board_startup();
  BookTally tally;
  PgnGame e4, d4;
  // Games built by hand need a line number for each move, in parallel lists.
  e4.moves = {"e4"};
  e4.move_lines = {1};
  d4.moves = {"d4"};
  d4.move_lines = {1};
  std::string why;
  int line;
  for (int i = 0; i < 100000; ++i) book_tally_game(tally, e4, why, line);
  for (int i = 0; i < 50000; ++i) book_tally_game(tally, d4, why, line);
  EXPECT_EQ(weights_at(book_tally_entries(tally), board_after({})),
            (Weights{{"e2e4", 65535}, {"d2d4", 32767}}));
}

TEST(BookMaker, PruningDropsLinesCutFromTheStart) {
  Made made = make_from(SMALL, {});
  const Board start = board_after({});
  const std::size_t before = book_tally_entries(made.tally).size();
  // Nothing has been cut yet, so all tallied moves can still be reached from the start.
  EXPECT_EQ(book_tally_prune_unreached(made.tally), 0);
  // Moves are keyed by position hash and file field; here d2d4 is 11 * 64 + 27 = 731.
  made.tally.moves.erase({start.hash, file_move("d2d4")});  // as the verification would
  // d4's line had three more moves: d5, c4, e6.
  EXPECT_EQ(book_tally_prune_unreached(made.tally), 3);
  const std::vector<BookEntry> entries = book_tally_entries(made.tally);
  // One move erased by hand and three pruned make four.
  EXPECT_EQ(entries.size(), before - 4);
  EXPECT_EQ(weights_at(entries, board_after({"d2d4"})), Weights{});
  EXPECT_EQ(weights_at(entries, board_after({"e2e4"})), (Weights{{"e7e5", 2}, {"d7d5", 2}}));
}

TEST(BookMaker, TheEngineReadsTheBookBack) {
  Book book;
  const Made made = make_from(SMALL, {});
  std::vector<BookEntry> entries = book_tally_entries(made.tally);
  std::string error;
  const std::string path = scratch_path("small.bin");
  ASSERT_TRUE(book_entries_write(path.c_str(), entries, error)) << error;
  open_book(book, path);
  EXPECT_EQ(book.reader.entry_count, static_cast<int>(entries.size()));

  struct Case {
    std::vector<const char*> moves;
    std::vector<std::string> allowed;
  };
  const Case cases[] = {
      {{}, {"e2e4", "d2d4"}},
      {{"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "f8c5"}, {"e1g1"}},
      {{"e2e4", "d7d5", "e4d5", "c7c6", "d5c6", "g8f6", "c6b7", "b8d7"}, {"b7a8q", "b7a8n"}},
  };
  random_seed(99);
  for (const Case& c : cases) {
    const Board board = board_after(c.moves);
    std::map<std::string, int> seen;
    for (int i = 0; i < 200; ++i) ++seen[text_of(book.choose_move(board))];
    EXPECT_EQ(seen.size(), c.allowed.size());
    for (const std::string& move : c.allowed) EXPECT_GT(seen[move], 0) << move;
  }
  const Move castle =
      book.choose_move(board_after({"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "f8c5"}));
  EXPECT_EQ(castle.kind(), MOVE_CASTLE);
  EXPECT_EQ(book.choose_move(board_after({"a2a3"})), MOVE_NONE);
}

}  // namespace
