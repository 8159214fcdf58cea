#include "book/book.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <string>

#include "board/movegen.h"
#include "runtime/shims.h"

OpeningBook the_book;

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

std::uint16_t rook_form_of_castle(std::uint16_t engine_low) {
  for (const RookCastle& c : ROOK_CASTLES)
    if (c.engine_low == engine_low) return c.book_low;
  return 0;
}

bool book_move_matches(std::uint16_t book_move, unsigned engine_move) {
  const unsigned low = engine_move & 0xFFF, kind = engine_move >> 14;
  const unsigned book_low = book_move & 0xFFF, book_piece = book_move >> 12;
  if (kind == KIND_CASTLE && book_piece == 0 && book_low == rook_form_of_castle(low)) return true;
  if (low != book_low) return false;
  if (book_piece == 0) return true;
  // Bits 12-14 name the promotion piece: 1 knight .. 4 queen.
  return kind == KIND_PROMOTE && book_piece == ((engine_move >> 12) & 3) + 1;
}

}  // namespace

void book_state_init() {
  the_book.file = nullptr;
  the_book.entry_count = 0;
}

std::string book_resolve_path(const char* path) {
  std::error_code error;
  if (std::filesystem::exists(path, error) || std::filesystem::path(path).is_absolute())
    return path;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || program.empty()) return path;
  const std::filesystem::path beside = program.parent_path() / path;
  return std::filesystem::exists(beside, error) ? beside.string() : std::string(path);
}

void book_open(const char* path) {
  std::FILE* file = std::fopen(book_resolve_path(path).c_str(), "rb");
  if (!file) return;
  the_book.file = file;
  if (std::fseek(file, 0, SEEK_END) != 0)
    fatal_error("book_open(): fseek(): %s\n", error_text(error_number));
  const long size = std::ftell(file);
  if (size < 0) fatal_error("book_open(): ftell(): %s\n", error_text(error_number));
  // Entries are indexed by int; a file beyond that (32 GiB) is read in part.
  the_book.entry_count = static_cast<int>(std::min<long>(size / BOOK_ENTRY_SIZE, INT_MAX));
}

std::uint64_t read_integer(std::FILE* file, int n) {
  std::uint64_t value = 0;
  for (int i = 0; i < n; ++i) {
    const int byte = std::fgetc(file);
    if (byte == EOF) {
      if (std::feof(file)) fatal_error("read_integer(): fgetc(): EOF reached\n");
      fatal_error("read_integer(): fgetc(): %s\n", error_text(error_number));
    }
    value = value << 8 | static_cast<std::uint64_t>(byte);
  }
  return value;
}

void read_entry(BookEntry& entry, int i) {
  std::FILE* file = the_book.file;
  if (std::fseek(file, static_cast<long>(i) * BOOK_ENTRY_SIZE, SEEK_SET) != 0)
    fatal_error("read_entry(): fseek(): %s\n", error_text(error_number));
  entry.key = read_integer(file, 8);
  entry.move = static_cast<std::uint16_t>(read_integer(file, 2));
  entry.weight = static_cast<std::uint16_t>(read_integer(file, 2));
  entry.reserved_a = static_cast<std::uint16_t>(read_integer(file, 2));
  entry.reserved_b = static_cast<std::uint16_t>(read_integer(file, 2));
}

int book_find_first(std::uint64_t key) {
  BookEntry entry;
  int lo = 0, hi = the_book.entry_count - 1;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    read_entry(entry, mid);
    if (entry.key < key)
      lo = mid + 1;
    else
      hi = mid;
  }
  read_entry(entry, lo);
  return entry.key == key ? lo : the_book.entry_count;
}

int random_below(int n) {
  const double r = random_next();
  return static_cast<int>(std::floor(r / 32768.0 * n));
}

Move book_move_to_engine(std::uint16_t book_move, const Board& board) {
  // gen_legal works on a board it may play moves on; the caller's stays untouched.
  Board scratch;
  board_copy(scratch, board);
  MoveList list;
  gen_legal(list, scratch);
  for (int i = 0; i < list.size; ++i)
    if (book_move_matches(book_move, list.move[i])) return static_cast<Move>(list.move[i]);
  return MOVE_NONE;
}

Move book_choose_move(const Board& board) {
  if (!the_book.file || the_book.entry_count == 0) return MOVE_NONE;
  const std::uint64_t key = board.hash;
  int i = book_find_first(key);
  if (i >= the_book.entry_count) return MOVE_NONE;

  // One pass of weighted reservoir choice: after the last entry each move has
  // been kept with probability weight / total.
  int total = 0;
  std::uint16_t chosen = 0;
  BookEntry entry;
  while (i < the_book.entry_count) {
    read_entry(entry, i);
    if (entry.key != key) break;
    total += entry.weight;
    ++i;
    if (random_below(total) < entry.weight) chosen = entry.move;
  }
  if (chosen == 0) return MOVE_NONE;
  return book_move_to_engine(chosen, board);
}
