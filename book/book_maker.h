// Building a book from games: every move of the main lines up to a ply
// limit is counted per position, then turned into weighted entries.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "book/book.h"
#include "book/pgn.h"

enum class BookWeights {
  GAMES,    // games through the move
  RESULTS,  // 2 per win, 1 per draw (or unknown result), 0 per loss, for the mover
};

struct BookMakerOptions {
  int max_ply = 16;   // moves of plies 1..max_ply are taken
  int min_games = 1;  // fewer games through a move drop it
  BookWeights weights = BookWeights::GAMES;
  int only_colour = -1;  // WHITE or BLACK: only that side's moves; -1 both
};

struct BookMoveCount {
  std::uint32_t games = 0;
  std::uint32_t wins = 0;
  std::uint32_t draws = 0;  // unknown results included
  std::uint32_t losses = 0;
};

struct BookTally {
  BookMakerOptions options;
  // (position key, file move) -> counts; ordered, so the output is stable.
  std::map<std::pair<std::uint64_t, std::uint16_t>, BookMoveCount> moves;
  // A FEN of every counted position, for inspection and verification.
  std::map<std::uint64_t, std::string> positions;
  int games_used = 0;
  int games_skipped = 0;
};

// Adds a game read by the PGN reader; false with the reason and its line
// when the game cannot be used (nothing of it is counted then).
bool book_tally_game(BookTally& tally, const PgnGame& game, std::string& error, int& error_line);
// Removes the moves of positions that no kept line from the start position
// reaches any more (after moves were dropped); returns how many. Books of one
// colour's moves have no lines through the other's, so they are left alone.
int book_tally_prune_unreached(BookTally& tally);
// The entries of the tally: filtered by min_games, weighted, zero weights
// dropped, weights of a position scaled down together when one would pass
// 65535.
std::vector<BookEntry> book_tally_entries(const BookTally& tally);
