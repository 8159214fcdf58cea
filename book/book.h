// The opening book: a file of 16-byte big-endian entries sorted by position
// key, read with seeks and byte reads at every probe (nothing is cached).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "board/board.h"
#include "board/move.h"

inline constexpr int BOOK_ENTRY_SIZE = 16;

struct BookEntry {
  std::uint64_t key;
  std::uint16_t move;
  std::uint16_t weight;
  std::uint16_t reserved_a;
  std::uint16_t reserved_b;
};

struct OpeningBook {
  std::FILE* file;
  int entry_count;
};

extern OpeningBook the_book;

// Closed, no entries. Called once at engine start-up.
void book_state_init();
// The file a book name stands for: the name itself when it exists or is
// absolute, else the same relative name beside the running program (where
// the build and the install put the shipped book), so the console engine
// finds its default book from any working folder.
std::string book_resolve_path(const char* path);
// Opens the book file (book_resolve_path); a path that cannot be opened means no book and no
// message. Fatal when the size of an opened file cannot be taken.
void book_open(const char* path);

std::uint64_t read_integer(std::FILE* file, int n);
void read_entry(BookEntry& entry, int i);
// Index of the first entry with the key, or entry_count when there is none.
int book_find_first(std::uint64_t key);
// A uniform integer in 0..n - 1 from the runtime's generator.
int random_below(int n);

// The engine's legal move that a book entry's move field stands for, or
// MOVE_NONE. Accepts the king's two-square castling move as well as the
// file format's king-takes-own-rook form, and promotions with or without
// their piece in bits 12-14 (without: the first generated, the queen).
Move book_move_to_engine(std::uint16_t book_move, const Board& board);

// The book move for the position, or MOVE_NONE.
Move book_choose_move(const Board& board);
