#include "book/book_format.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

struct CastleForm {
  std::uint16_t engine_low;
  std::uint16_t book_low;
};
// e1g1 -> e1h1, e1c1 -> e1a1, e8g8 -> e8h8, e8c8 -> e8a8 (origin << 6 | destination).
constexpr CastleForm CASTLE_FORMS[] = {
    {4 << 6 | 6, 4 << 6 | 7},
    {4 << 6 | 2, 4 << 6 | 0},
    {60 << 6 | 62, 60 << 6 | 63},
    {60 << 6 | 58, 60 << 6 | 56},
};

// The leading space fills index 0, so piece codes 1 to 4 index their letters directly.
constexpr char PROMOTION_LETTERS[] = " nbrq";

}  // namespace

std::uint16_t book_move_from_engine(Move move) {
  const auto low = static_cast<std::uint16_t>(move.from_to());
  switch (move.kind()) {
    case MOVE_CASTLE:
      for (const CastleForm& c : CASTLE_FORMS)
        if (c.engine_low == low) return c.book_low;
      return low;
    case MOVE_PROMOTE:
      return static_cast<std::uint16_t>(low | (move.promotion_index() + 1) << 12);
    default:
      return low;
  }
}

bool book_move_text(std::uint16_t book_move, char* buffer, std::size_t size) {
  // Room for two squares, a promotion letter and the terminator.
  if (size < 6) return false;
  const int from = (book_move >> 6) & 63, to = book_move & 63, piece = (book_move >> 12) & 7;
  std::size_t n = 0;
  buffer[n++] = static_cast<char>('a' + from % 8);
  buffer[n++] = static_cast<char>('1' + from / 8);
  buffer[n++] = static_cast<char>('a' + to % 8);
  buffer[n++] = static_cast<char>('1' + to / 8);
  if (piece >= 1 && piece <= 4) buffer[n++] = PROMOTION_LETTERS[piece];
  buffer[n] = '\0';
  return true;
}

void book_entry_encode(const BookEntry& entry, unsigned char bytes[BOOK_ENTRY_SIZE]) {
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(entry.key >> (56 - 8 * i));
  const std::uint16_t fields[4] = {entry.move, entry.weight, entry.reserved_a, entry.reserved_b};
  // High byte first: a weight of 300 (0x012C) puts 0x01 in bytes[10] and 0x2C in bytes[11].
  for (int f = 0; f < 4; ++f) {
    bytes[8 + 2 * f] = static_cast<unsigned char>(fields[f] >> 8);
    bytes[9 + 2 * f] = static_cast<unsigned char>(fields[f]);
  }
}

BookEntry book_entry_decode(const unsigned char bytes[BOOK_ENTRY_SIZE]) {
  BookEntry entry{};
  for (int i = 0; i < 8; ++i) entry.key = entry.key << 8 | bytes[i];
  auto field = [&](int f) {
    return static_cast<std::uint16_t>(bytes[8 + 2 * f] << 8 | bytes[9 + 2 * f]);
  };
  entry.move = field(0);
  entry.weight = field(1);
  entry.reserved_a = field(2);
  entry.reserved_b = field(3);
  return entry;
}

bool book_entries_write(const char* path, std::vector<BookEntry>& entries, std::string& error) {
  std::stable_sort(entries.begin(), entries.end(), [](const BookEntry& a, const BookEntry& b) {
    return a.key != b.key ? a.key < b.key : a.weight > b.weight;
  });
  std::FILE* file = std::fopen(path, "wb");
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  unsigned char bytes[BOOK_ENTRY_SIZE];
  bool ok = true;
  for (const BookEntry& entry : entries) {
    book_entry_encode(entry, bytes);
    ok = ok && std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes;
  }
  if (!ok) error = std::strerror(errno);
  // fclose writes out buffered bytes, so a full disk may show only here. It runs whatever ok
  // holds, and an earlier error keeps its text.
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    error = std::strerror(errno);
  }
  return ok;
}

bool book_entries_read(const char* path, std::vector<BookEntry>& entries, long& trailing_bytes,
                       std::string& error) {
  entries.clear();
  trailing_bytes = 0;
  std::FILE* file = std::fopen(path, "rb");
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  unsigned char bytes[BOOK_ENTRY_SIZE];
  std::size_t n;
  while ((n = std::fread(bytes, 1, sizeof bytes, file)) == sizeof bytes)
    entries.push_back(book_entry_decode(bytes));
  // The loop ends on the first short read: a 40-byte file gives two entries and n = 8.
  trailing_bytes = static_cast<long>(n);
  const bool ok = !std::ferror(file);
  if (!ok) error = std::strerror(errno);
  std::fclose(file);
  return ok;
}
