// Game texts as found in the wild: PGN with comments, variations, NAGs and
// escapes, several games per file, and the ECO opening-list format.
#include "book/pgn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds texts to the game reader and compares the games handed to its callback, whose moves are
// words as written, not moves on a board. read_all gathers them in order for texts held in memory,
// while the wild fixture goes through games_read_file, which reports failure through its own
// string. A fault inside a text is expected in the affected game's error and error_line.
std::vector<PgnGame> read_all(const std::string& text, GameFormat format) {
  std::vector<PgnGame> games;
  games_read_text(text, format, [&](const PgnGame& game) { games.push_back(game); });
  return games;
}

using Moves = std::vector<std::string>;

TEST(Pgn, ReadsTheMainLinesOfAWildFile) {
  std::vector<PgnGame> games;
  std::string error;
  ASSERT_TRUE(games_read_file(
      ZEMRAK_TEST_DATA "/wild.pgn", GameFormat::PGN,
      [&](const PgnGame& game) { games.push_back(game); }, error))
      << error;
  ASSERT_EQ(games.size(), 5u);

  // Move numbers are dropped, but a mark written on the move itself, as in "Bb5!?", stays part of
  // the word.
  EXPECT_EQ(games[0].moves,
            (Moves{"e4", "e5", "Nf3", "Nc6", "Bb5!?", "a6", "Ba4", "Nf6", "O-O", "Be7"}));
  EXPECT_EQ(games[0].result, RESULT_WHITE_WINS);
  EXPECT_EQ(games[0].line, 2);
  EXPECT_EQ(games[0].move_lines[9], 9);
  EXPECT_TRUE(games[0].error.empty());

  EXPECT_EQ(games[1].moves, (Moves{"d4", "d5", "c4", "e6", "Nf6"}));
  EXPECT_EQ(games[1].result, RESULT_BLACK_WINS);

  // The reader keeps the words; that Ke7?? is illegal is for the book maker.
  EXPECT_EQ(games[2].result, RESULT_DRAW);
  EXPECT_EQ(games[2].moves[5], "Ke7??");
  EXPECT_EQ(games[2].move_lines[5], 19);

  EXPECT_EQ(games[3].start_fen, "4k3/8/8/8/8/8/8/4K3 w - - 0 1");
  EXPECT_EQ(games[4].moves, (Moves{"c4", "e5", "Nc3"}));
  EXPECT_EQ(games[4].result, RESULT_UNKNOWN);
}

TEST(Pgn, FaultsOfTheTextMarkTheirGame) {
  struct Case {
    const char* text;
    const char* error;  // "" for none
    int error_line;
  };
  const Case cases[] = {
      {"1. e4 {never closed\n e5 *", "comment not closed", 1},
      {"1. e4 (1. d4 d5 *", "unterminated variation", 1},
      {"1. e4 e5 ) 2. Nf3 *", "')' without its '('", 1},
      {"[Event \"x\"\n1. e4 *", "unterminated tag", 1},
      {"[Event \"x]\n1. e4 *", "unterminated tag value", 1},
      {"[Variant \"Chess960\"]\n1. e4 *", "variant \"Chess960\" is not standard chess", 1},
      {"\n\n1. e4 e5 *", "", 0},
  };
  for (const Case& c : cases) {
    const std::vector<PgnGame> games = read_all(c.text, GameFormat::PGN);
    // Even a damaged text must deliver a game to carry its error; without one, games[0] below
    // would not exist.
    ASSERT_FALSE(games.empty()) << c.text;
    EXPECT_EQ(games[0].error, c.error) << c.text;
    // error_line counts only when an error is expected, so the 0 of the clean case is not
    // compared.
    if (*c.error) {
      EXPECT_EQ(games[0].error_line, c.error_line) << c.text;
    }
  }
  // Files saved with a byte-order mark read as any other.
  const std::vector<PgnGame> marked =
      read_all("\xEF\xBB\xBF[Event \"x\"]\n1. e4 e5 *", GameFormat::PGN);
  ASSERT_EQ(marked.size(), 1u);
  EXPECT_EQ(marked[0].moves, (Moves{"e4", "e5"}));
  // A fault ends only its own game.
  const std::vector<PgnGame> games =
      read_all("[E \"1\"]\n1. e4 ) *\n\n[E \"2\"]\n1. d4 *\n", GameFormat::PGN);
  ASSERT_EQ(games.size(), 2u);
  EXPECT_FALSE(games[0].error.empty());
  EXPECT_TRUE(games[1].error.empty());
  EXPECT_EQ(games[1].moves, (Moves{"d4"}));
}

TEST(Pgn, ReadsOpeningListsInTheEcoFormat) {
  const std::string text =
      "# comment line with 1. h4 in it\n"
      "A00a \"Start position\"  *\n"
      "A00b \"Barnes Opening\"  1.f3 *\n"
      "B01 \"Scandinavian (centre counter)\"  1.e4 d5 2.exd5 Qxd5 3.Nc3\n"
      "  Qa5 4.d4 *\n"
      "C60 \"Spanish\" 1.e4 e5 2.Nf3 Nc6 3.Bb5 *\n";
  const std::vector<PgnGame> games = read_all(text, GameFormat::ECO);
  ASSERT_EQ(games.size(), 4u);
  // An entry with a name and a bare "*" still counts as a game, with no moves.
  EXPECT_TRUE(games[0].moves.empty());
  EXPECT_EQ(games[1].moves, (Moves{"f3"}));
  EXPECT_EQ(games[2].moves, (Moves{"e4", "d5", "exd5", "Qxd5", "Nc3", "Qa5", "d4"}));
  // The name joins code and quoted text with a space, and parentheses inside the quotes do not
  // open a variation.
  EXPECT_EQ(games[2].name, "B01 Scandinavian (centre counter)");
  EXPECT_EQ(games[2].line, 4);
  EXPECT_EQ(games[3].moves.size(), 5u);
  for (const PgnGame& game : games) EXPECT_TRUE(game.error.empty()) << game.name;
  EXPECT_EQ(game_format_of_path("data/scid.eco"), GameFormat::ECO);
  EXPECT_EQ(game_format_of_path("games.pgn"), GameFormat::PGN);
}

}  // namespace
