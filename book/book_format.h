// The book file's own encoding of moves and entries, for the tools that write
// and inspect book files. The engine's reader needs only book.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/move.h"
#include "book/book.h"

// The file's move field for an engine move: castling as the king taking its
// own rook (e1h1), promotions with the piece in bits 12-14 (1 knight .. 4 queen).
std::uint16_t book_move_from_engine(Move move);
// Coordinate text of a file move field as written (e1h1, e7e8q); false when
// size < 6.
bool book_move_text(std::uint16_t book_move, char* buffer, std::size_t size);

void book_entry_encode(const BookEntry& entry, unsigned char bytes[BOOK_ENTRY_SIZE]);
BookEntry book_entry_decode(const unsigned char bytes[BOOK_ENTRY_SIZE]);

// Sorts by key, then by decreasing weight, and writes the file; false with
// the reason when it cannot be written.
bool book_entries_write(const char* path, std::vector<BookEntry>& entries, std::string& error);
// Reads every whole entry; trailing bytes (less than one entry) are counted.
bool book_entries_read(const char* path, std::vector<BookEntry>& entries, long& trailing_bytes,
                       std::string& error);
