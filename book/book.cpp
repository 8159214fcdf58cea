#include "book/book.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "board/movegen.h"
#include "book/book_format.h"
#include "runtime/data_paths.h"
#include "runtime/shims.h"

namespace {

// File-format castling: the king's origin and its own rook's square, mapped to
// the engine's king destination.
struct RookCastle {
  std::uint16_t book_low;
  std::uint16_t engine_low;
};
constexpr int SQ_A1 = 0, SQ_C1 = 2, SQ_E1 = 4, SQ_G1 = 6, SQ_H1 = 7;
constexpr int SQ_A8 = 56, SQ_C8 = 58, SQ_E8 = 60, SQ_G8 = 62, SQ_H8 = 63;
constexpr RookCastle ROOK_CASTLES[] = {
    {SQ_E1 << 6 | SQ_H1, SQ_E1 << 6 | SQ_G1},
    {SQ_E1 << 6 | SQ_A1, SQ_E1 << 6 | SQ_C1},
    {SQ_E8 << 6 | SQ_H8, SQ_E8 << 6 | SQ_G8},
    {SQ_E8 << 6 | SQ_A8, SQ_E8 << 6 | SQ_C8},
};

constexpr unsigned KIND_CASTLE = 1, KIND_PROMOTE = 2;

// Returns 0 for a castling outside the table; book_move_matches then falls back to comparing the
// plain squares.
std::uint16_t rook_form_of_castle(std::uint16_t engine_low) {
  for (const RookCastle& c : ROOK_CASTLES)
    if (c.engine_low == engine_low) return c.book_low;
  return 0;
}

bool book_move_matches(std::uint16_t book_move, Move engine_move) {
  const unsigned low = engine_move.from_to(), kind = engine_move.kind();
  const unsigned book_low = book_move & 0xFFF, book_piece = book_move >> 12;
  if (kind == KIND_CASTLE && book_piece == 0 && book_low == rook_form_of_castle(low)) return true;
  if (low != book_low) return false;
  if (book_piece == 0) return true;
  // Bits 12-14 name the promotion piece: 1 knight .. 4 queen.
  return kind == KIND_PROMOTE && book_piece == unsigned(engine_move.promotion_index()) + 1;
}

}  // namespace

DataFileOpen book_file_open(BookFile& book, const char* path, std::string& why) {
  book_file_close(book);
  const DataFileOpen result = data_file_open(book.file, path, why);
  // The division drops an incomplete last entry, and the cap keeps indexes within int. Without a
  // successful open the count stays 0, as the close above left it.
  if (result == DataFileOpen::OPENED)
    book.entry_count =
        static_cast<int>(std::min<std::int64_t>(book.file.size / BOOK_ENTRY_SIZE, INT_MAX));
  return result;
}

bool book_file_entry(const BookFile& book, int i, BookEntry& entry, std::string& why) {
  unsigned char bytes[BOOK_ENTRY_SIZE];
  // Widened before multiplying, since the byte offset can exceed int even though the index fits.
  if (!data_file_read(book.file, std::int64_t(i) * BOOK_ENTRY_SIZE, bytes, sizeof bytes, why))
    return false;
  entry = book_entry_decode(bytes);
  return true;
}

bool book_file_find_first(const BookFile& book, std::uint64_t key, int& index, std::string& why) {
  index = book.entry_count;
  if (book.entry_count == 0) return true;
  BookEntry entry;
  int lo = 0, hi = book.entry_count - 1;
  // Narrows to the first entry whose key is not below the wanted one. With keys 3, 5, 5, 9 and key
  // 5, the range goes from 0-3 to 0-1 to 1-1, so index 1 is found, not 2.
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (!book_file_entry(book, mid, entry, why)) return false;
    if (entry.key < key)
      lo = mid + 1;
    else
      hi = mid;
  }
  // The loop may end on an entry it never read, or on the last one when every key is smaller, so
  // the match is confirmed here.
  if (!book_file_entry(book, lo, entry, why)) return false;
  if (entry.key == key) index = lo;
  return true;
}

void book_file_close(BookFile& book) {
  data_file_close(book.file);
  book.entry_count = 0;
}

std::string book_resolve_path(const char* path) { return data_file_path(path); }

void Book::give_up(const char* why) {
  engine_print("info string no book from now on: %s: %s\n", name_, why);
  close();
}

void Book::open(const char* path) {
  close();
  // An empty name would resolve to the program's folder.
  if (!path || !*path) {
    engine_print("info string no book: the book file name is empty\n");
    return;
  }
  const std::string resolved = book_resolve_path(path);
  std::snprintf(name_, sizeof name_, "%s", resolved.c_str());
  std::string why;
  if (book_file_open(reader, resolved.c_str(), why) == DataFileOpen::UNUSABLE)
    engine_print("info string no book: %s: %s\n", name_, why.c_str());
}

bool Book::read_entry(BookEntry& entry, int i) {
  std::string why;
  if (book_file_entry(reader, i, entry, why)) return true;
  give_up(why.c_str());
  return false;
}

int Book::find_first(std::uint64_t key) {
  int index = 0;
  std::string why;
  if (book_file_find_first(reader, key, index, why)) return index;
  give_up(why.c_str());
  return reader.entry_count;
}

// Scales a draw below 32768 to the range 0 to n - 1: a draw of 16384 with n = 10 gives 5.
std::uint64_t random_below(std::uint64_t n) {
  const double r = random_next();
  return static_cast<std::uint64_t>(std::floor(r / 32768.0 * static_cast<double>(n)));
}

Move book_move_to_engine(std::uint16_t book_move, const Board& board) {
  // gen_legal works on a board it may play moves on; the caller's stays untouched.
  Board scratch;
  board_copy(scratch, board);
  MoveList list;
  gen_legal(list, scratch);
  for (int i = 0; i < list.size; ++i)
    if (book_move_matches(book_move, list.move[i])) return list.move[i];
  return MOVE_NONE;
}

Move Book::choose_move(const Board& board) {
  if (!is_open() || reader.entry_count == 0) return MOVE_NONE;
  std::string why;
  if (!data_file_unchanged(reader.file, why)) {
    give_up(why.c_str());
    return MOVE_NONE;
  }
  const std::uint64_t key = board.hash;
  int i = find_first(key);
  if (i >= reader.entry_count) return MOVE_NONE;

  // One pass of weighted reservoir choice: after the last entry each move has
  // been kept with probability weight / total. The total is 64 bits wide: a
  // position may have any number of entries of weight up to 65535.
  std::uint64_t total = 0;
  std::uint16_t chosen = 0;
  BookEntry entry;
  while (i < reader.entry_count) {
    if (!read_entry(entry, i)) return MOVE_NONE;
    if (entry.key != key) break;
    total += entry.weight;
    ++i;
    if (random_below(total) < entry.weight) chosen = entry.move;
  }
  if (chosen == 0) return MOVE_NONE;
  return book_move_to_engine(chosen, board);
}
