// The book reader: any file is read without a fault, by the engine's probe
// (the search by halving and the weighted choice) and by the streaming check
// of the book tool.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>

#include "board/fen.h"
#include "board/movegen.h"
#include "book/book.h"
#include "book/book_check.h"
#include "book/book_format.h"
#include "fuzz_support.h"
#include "runtime/shims.h"

namespace {

constexpr const char* START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// The input as a file in memory, reachable by name.
struct MemoryFile {
  int fd = memfd_create("book", 0);
  std::string path = "/proc/self/fd/" + std::to_string(fd);
  ~MemoryFile() { ::close(fd); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  test_board_startup();
  MemoryFile file;
  if (file.fd < 0) return 0;
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::write(file.fd, data + done, size - done);
    if (n <= 0) return 0;
    done += std::size_t(n);
  }

  Board start;
  board_from_fen(start, START_FEN);
  Book book;
  book.open(file.path.c_str());
  FUZZ_CHECK(book.reader.entry_count == int(size / BOOK_ENTRY_SIZE), "entry count");
  random_seed(static_cast<unsigned>(size));
  const Move move = book.choose_move(start);
  if (move != MOVE_NONE) {
    MoveList legal;
    gen_legal(legal, start);
    FUZZ_CHECK(list_contains(legal, move), "the book's move is not legal");
  }
  // Keys taken from the file itself: the search by halving finds the first of
  // a run whenever the file is sorted.
  bool sorted = true;
  for (int i = 1; i < book.reader.entry_count && sorted; ++i) {
    BookEntry a, b;
    sorted = book.read_entry(a, i - 1) && book.read_entry(b, i) && a.key <= b.key;
  }
  for (int i = 0; i < book.reader.entry_count && i < 8; ++i) {
    BookEntry entry;
    if (!book.read_entry(entry, i)) break;
    const int first = book.find_first(entry.key);
    if (!sorted) continue;
    FUZZ_CHECK(first <= i, "first %d after entry %d of the key", first, i);
    BookEntry found;
    FUZZ_CHECK(book.read_entry(found, first) && found.key == entry.key, "wrong key found");
  }
  book.close();

  BookCheckReport report;
  std::string why;
  const BookCheckEnd end = book_check_file(file.path.c_str(), report, why);
  FUZZ_CHECK(end == BookCheckEnd::DONE, "check: %s", why.c_str());
  FUZZ_CHECK(report.entries == long(size / BOOK_ENTRY_SIZE), "check entry count");
  return 0;
}
