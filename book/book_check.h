// A book file's health: size, sort order, and the legality of every move in
// the positions that book moves reach from the start position.
#pragma once

#include <string>
#include <vector>

#include "book/book.h"

struct BookCheckReport {
  long entries = 0;
  long trailing_bytes = 0;
  long keys = 0;               // distinct positions in the file
  long order_faults = 0;       // entries whose key is below the one before
  long duplicate_moves = 0;    // a move listed twice for one position
  long positions_reached = 0;  // from the start position by book moves
  long entries_checked = 0;    // entries of reached positions
  long illegal_moves = 0;
  long unreached_entries = 0;         // positions no book line leads to
  long zero_weights = 0;              // entries that are never chosen
  std::vector<std::string> problems;  // first few faults, in words
  bool ok() const;
};

// max_plies bounds the walk from the start position.
BookCheckReport book_check_entries(const std::vector<BookEntry>& entries, long trailing_bytes,
                                   int max_plies = 256);
