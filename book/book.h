// The opening book: a file of 16-byte big-endian entries sorted by position
// key, read by offset at every probe (nothing is cached).
//
// A book that cannot be used means no book, never the end of the engine: a
// missing file is silent; one that is there but unusable (an empty name, a
// directory, a FIFO or other non-regular file, an unreadable file, one that
// fails, shrinks or changes while in use) is announced once with an
// "info string" line (the plug-in passes it to its host) and closed.
#pragma once

#include <cstdint>
#include <string>

#include "board/board.h"
#include "board/move.h"
#include "runtime/data_file.h"

inline constexpr int BOOK_ENTRY_SIZE = 16;

struct BookEntry {
  std::uint64_t key;
  std::uint16_t move;
  std::uint16_t weight;
  std::uint16_t reserved_a;
  std::uint16_t reserved_b;
};

// An open book file. Entries are indexed by int; a file beyond that (32 GiB)
// is read in part, and bytes after the last whole entry are never read.
struct BookFile {
  DataFile file;
  int entry_count = 0;
};

// The file's own reader, for the engine and the tools: failures come back
// with the reason, nothing is printed.
DataFileOpen book_file_open(BookFile& book, const char* path, std::string& why);
bool book_file_entry(const BookFile& book, int i, BookEntry& entry, std::string& why);
// Lower-bound search by halving: the index of the first entry with the key,
// or entry_count when there is none. False only on a read error.
bool book_file_find_first(const BookFile& book, std::uint64_t key, int& index, std::string& why);
void book_file_close(BookFile& book);

// The file a book name stands for: the name itself when it exists or is
// absolute, else the first of the same relative name beside the running
// program (the library, in the plug-in) and in the data folder relative to
// it (data_file_path), so that the shipped book is found from any working
// folder in the build tree, an install and the package.
std::string book_resolve_path(const char* path);
// A uniform integer in 0..n - 1 from the runtime's generator.
std::uint64_t random_below(std::uint64_t n);

// The engine's legal move that a book entry's move field stands for, or
// MOVE_NONE. Accepts the king's two-square castling move as well as the
// file format's king-takes-own-rook form, and promotions with or without
// their piece in bits 12-14 (without: the first generated, the queen).
Move book_move_to_engine(std::uint16_t book_move, const Board& board);

// An engine's book: the open file and the name its messages give. Each
// engine owns one, closed (no entries) until opened and when it ends.
class Book {
 public:
  Book() = default;
  ~Book() { close(); }
  Book(const Book&) = delete;
  Book& operator=(const Book&) = delete;

  // Opens the book (book_resolve_path), closing the one before: silent when
  // the file is missing, an "info string" when it is there but unusable.
  void open(const char* path);
  void close() { book_file_close(reader); }
  bool is_open() const { return reader.file.fd >= 0; }

  // Entry i; on a read failure the book is given up (one "info string",
  // then closed) and the result is false.
  bool read_entry(BookEntry& entry, int i);
  // Index of the first entry with the key, or entry_count when there is none
  // (or the book failed while searching).
  int find_first(std::uint64_t key);
  // The book move for the position, or MOVE_NONE.
  Move choose_move(const Board& board);

  BookFile reader;

 private:
  void give_up(const char* why);

  // As resolved. No string object: the plug-in's engine thread may outlive
  // the library's destructors.
  char name_[512] = "";
};
