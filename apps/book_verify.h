// Verified books: the engine's own short search drops book moves that lose
// clearly against the best move of their position.
#pragma once

#include "book/book_maker.h"

struct VerifyOptions {
  int depth = 0;         // search depth per position, 0 for none
  int milliseconds = 0;  // or time per search
  int margin = 100;      // centipawns below the best move that a book move may score
};

// Removes the losing moves from the tally and reports each one on standard
// output.
void book_verify(BookTally& tally, const VerifyOptions& options);
