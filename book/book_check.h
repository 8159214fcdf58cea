// A book file's health: size, sort order, and the legality of every move in
// the positions that book moves reach from the start position. The file is
// streamed once and then searched by halving, so memory stays small however
// large the file is.
#pragma once

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "book/book.h"

struct BookCheckReport {
  long entries = 0;
  long trailing_bytes = 0;
  long keys = 0;               // runs of equal keys (the positions, in a sorted file)
  long order_faults = 0;       // entries whose key is below the one before
  long duplicate_moves = 0;    // a move listed twice in one run of a key
  bool walked = false;         // the walk from the start needs a sorted file
  long positions_reached = 0;  // from the start position by book moves
  long entries_checked = 0;    // entries of reached positions
  long illegal_moves = 0;
  long unreached_entries = 0;         // positions no book line leads to
  long zero_weights = 0;              // entries that are never chosen
  std::vector<std::string> problems;  // first few faults, in words
  bool ok() const;
};

struct BookCheckControl {
  // Called after each slice of the file with the entries read and their total.
  std::function<void(long done, long total)> progress;
  // When it points at a non-zero value the check stops as soon as it can.
  const volatile std::sig_atomic_t* stop = nullptr;
  int max_plies = 256;  // bounds the walk from the start position
};

enum class BookCheckEnd { DONE, CANNOT_READ, INTERRUPTED };

// CANNOT_READ with the reason when the file cannot be opened (missing, not a
// regular file) or fails while it is read.
BookCheckEnd book_check_file(const char* path, BookCheckReport& report, std::string& why,
                             const BookCheckControl& control = {});
