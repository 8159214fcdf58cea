// The engine's book reader: lookup, weighted choice, move translation and
// its failures, on small files the tests write.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "book_fixture.h"
#include "runtime/engine_thread.h"
#include "runtime/shims.h"
#include "runtime/test_backend.h"

namespace {

constexpr const char* PROMOTION_FEN = "4k3/P7/8/8/8/8/8/4K3 w - - 0 1";  // a7 promotes on a8
constexpr const char* CASTLING_FEN = "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1";

TEST(BookReader, FindFirstLandsOnTheFirstOfEqualKeys) {
  Book book;
  test_board_startup();
  // Runs of equal keys at the start, in the middle and at the end.
  const std::vector<std::uint64_t> keys = {5,
                                           5,
                                           5,
                                           9,
                                           0x8000000000000000,
                                           0x8000000000000000,
                                           0xF000000000000001,
                                           0xFFFFFFFFFFFFFFFF,
                                           0xFFFFFFFFFFFFFFFF};
  std::vector<BookEntry> entries;
  for (std::uint64_t key : keys) entries.push_back({key, 1, 1, 0, 0});
  open_book(book, write_book("runs.bin", entries));
  ASSERT_EQ(book.reader.entry_count, 9);

  const std::map<std::uint64_t, int> first = {
      {5, 0}, {9, 3}, {0x8000000000000000, 4}, {0xF000000000000001, 6}, {0xFFFFFFFFFFFFFFFF, 7}};
  for (const auto& [key, index] : first) EXPECT_EQ(book.find_first(key), index) << std::hex << key;
  // Absent keys: below all, between runs (high bit set, so unsigned order matters), above none.
  for (std::uint64_t key : {std::uint64_t{1}, std::uint64_t{7}, std::uint64_t{0x9000000000000000}})
    EXPECT_EQ(book.find_first(key), 9) << std::hex << key;
}

TEST(BookReader, FortyByteFileHasTwoEntriesAndItsTailIsNeverRead) {
  Book book;
  const Board start = board_of(START_FEN);
  // The tail would be an entry of the start position if it were read.
  open_book(
      book,
      write_book("forty.bin",
                 {{1, file_move("e2e4"), 1, 0, 0}, {start.hash, file_move("d2d4"), 1, 0, 0}}, 8));
  EXPECT_EQ(book.reader.entry_count, 2);
  random_seed(1);
  EXPECT_EQ(text_of(book.choose_move(start)), "d2d4");
}

TEST(BookReader, ChoiceFollowsTheWeights) {
  Book book;
  const Board start = board_of(START_FEN);
  const std::uint64_t k = start.hash;
  struct Case {
    const char* name;
    std::vector<std::uint16_t> weights;
    std::vector<double> expected_share;  // of e2e4, d2d4, c2c4
  };
  const Case cases[] = {
      {"zero_zero_five", {0, 0, 5}, {0, 0, 1}},
      {"one_zero", {1, 0}, {1, 0}},
      {"one_three", {1, 3}, {0.25, 0.75}},
      {"equal", {7, 7, 7}, {1.0 / 3, 1.0 / 3, 1.0 / 3}},
  };
  const char* moves[] = {"e2e4", "d2d4", "c2c4"};
  for (const Case& c : cases) {
    std::vector<BookEntry> entries = {{k - 1, file_move("a2a3"), 100, 0, 0}};
    for (std::size_t i = 0; i < c.weights.size(); ++i)
      entries.push_back({k, file_move(moves[i]), c.weights[i], 0, 0});
    entries.push_back({k + 1, file_move("h2h3"), 100, 0, 0});
    open_book(book, write_book(std::string(c.name) + ".bin", entries));
    std::map<std::string, int> seen;
    constexpr int DRAWS = 4000;
    random_seed(12345);
    for (int i = 0; i < DRAWS; ++i) ++seen[text_of(book.choose_move(start))];
    for (std::size_t i = 0; i < c.weights.size(); ++i)
      EXPECT_NEAR(seen[moves[i]] / double(DRAWS), c.expected_share[i], 0.03)
          << c.name << " " << moves[i];
  }
}

TEST(BookReader, NoMoveWithoutAPlayableEntry) {
  Book book;
  const Board start = board_of(START_FEN);
  struct Case {
    const char* name;
    std::uint16_t move, weight;
  };
  const Case cases[] = {
      {"weight_zero", file_move("e2e4"), 0},
      {"illegal_move", file_move("e2e5"), 10},
      {"move_field_zero", 0, 10},
      {"high_bit_set", static_cast<std::uint16_t>(file_move("e2e4") | 0x8000), 10},
  };
  for (const Case& c : cases) {
    open_book(book,
              write_book(std::string(c.name) + ".bin", {{start.hash, c.move, c.weight, 0, 0}}));
    random_seed(3);
    EXPECT_EQ(book.choose_move(start), MOVE_NONE) << c.name;
  }
}

TEST(BookReader, AbsentPositionLeavesTheGeneratorAlone) {
  Book book;
  const Board start = board_of(START_FEN);
  open_book(book, write_book("absent.bin", {{start.hash - 5, file_move("e2e4"), 1, 0, 0},
                                            {start.hash + 5, file_move("d2d4"), 1, 0, 0}}));
  random_seed(777);
  const int first = random_next();
  random_seed(777);
  EXPECT_EQ(book.choose_move(start), MOVE_NONE);
  EXPECT_EQ(random_next(), first);
}

TEST(BookReader, MoveFieldsBecomeTheEngineMoves) {
  struct Case {
    const char* fen;
    std::uint16_t field;
    const char* expected;  // engine move text, "" for none
    int kind;
  };
  const Case cases[] = {
      // No piece bits: the first generated promotion, the queen.
      {PROMOTION_FEN, file_move("a7a8"), "a7a8q", MOVE_PROMOTE},
      // The file format's piece in bits 12-14.
      {PROMOTION_FEN, file_move("a7a8", 1), "a7a8n", MOVE_PROMOTE},
      {PROMOTION_FEN, file_move("a7a8", 2), "a7a8b", MOVE_PROMOTE},
      {PROMOTION_FEN, file_move("a7a8", 3), "a7a8r", MOVE_PROMOTE},
      {PROMOTION_FEN, file_move("a7a8", 4), "a7a8q", MOVE_PROMOTE},
      {PROMOTION_FEN, file_move("a7a8", 5), "", 0},
      {PROMOTION_FEN, file_move("e1e2", 4), "", 0},  // piece bits on a non-promotion
      // Castling as the king takes its rook, and as the king's two steps.
      {CASTLING_FEN, file_move("e1h1"), "e1g1", MOVE_CASTLE},
      {CASTLING_FEN, file_move("e1a1"), "e1c1", MOVE_CASTLE},
      {CASTLING_FEN, file_move("e1g1"), "e1g1", MOVE_CASTLE},
      {"r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R b KQkq - 0 1", file_move("e8h8"), "e8g8",
       MOVE_CASTLE},
      {"r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R b KQkq - 0 1", file_move("e8a8"), "e8c8",
       MOVE_CASTLE},
      // Without the right the rook form is no move.
      {"r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w Qkq - 0 1", file_move("e1h1"), "", 0},
      // En passant gets its kind from the legal move.
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", file_move("e5d6"), "e5d6", MOVE_EN_PASSANT},
  };
  for (const Case& c : cases) {
    const Board board = board_of(c.fen);
    const Move move = book_move_to_engine(c.field, board);
    if (!*c.expected) {
      EXPECT_EQ(move, MOVE_NONE) << c.fen << " " << std::hex << c.field;
      continue;
    }
    EXPECT_EQ(text_of(move), c.expected) << c.fen;
    EXPECT_EQ(move.kind(), c.kind) << c.expected;
  }
}

TEST(BookReader, MissingFileMeansNoBookAndNoMessage) {
  Book book;
  TestBackend backend;
  BackendScope scope(backend);
  open_book(book, scratch_path("no-such-book.bin"));
  EXPECT_FALSE(book.is_open());
  EXPECT_EQ(book.choose_move(board_of(START_FEN)), MOVE_NONE);
  EXPECT_EQ(backend.errors(), "");
  EXPECT_EQ(backend.output(), "");
}

// A name that is there but cannot be a book: one "info string", no book,
// and the engine goes on (nothing fatal, nothing blocks on the FIFO).
TEST(BookReader, UnusableFileMeansNoBookAndOneInfoString) {
  Book book;
  const std::string folder = scratch_path("a-folder");
  std::filesystem::create_directories(folder);
  const std::string fifo = scratch_path("a-fifo");
  ::unlink(fifo.c_str());
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string locked = write_book("locked.bin", {{1, file_move("e2e4"), 1, 0, 0}});
  ::chmod(locked.c_str(), 0);
  struct Case {
    std::string path;
    std::string expected;
  };
  std::vector<Case> cases = {
      {"", "info string no book: the book file name is empty\n"},
      {folder, "info string no book: " + folder + ": is a directory\n"},
      {fifo, "info string no book: " + fifo + ": is a FIFO\n"},
      {"/dev/zero", "info string no book: /dev/zero: is a device\n"},
  };
  if (::geteuid() != 0)  // root reads it all the same
    cases.push_back({locked, "info string no book: " + locked + ": Permission denied\n"});
  for (const Case& c : cases) {
    TestBackend backend;
    BackendScope scope(backend);
    open_book(book, c.path);
    EXPECT_FALSE(book.is_open()) << c.path;
    EXPECT_EQ(book.choose_move(board_of(START_FEN)), MOVE_NONE);
    EXPECT_EQ(backend.output(), c.expected);
    EXPECT_EQ(backend.errors(), "");
  }
}

// Truncated or rewritten while the engine runs: the next probe gives the
// book up with one "info string"; later probes are silent.
TEST(BookReader, FileChangedInUseIsGivenUpOnce) {
  Book book;
  const Board start = board_of(START_FEN);
  const std::vector<BookEntry> entries = {{start.hash - 1, file_move("a2a3"), 1, 0, 0},
                                          {start.hash, file_move("e2e4"), 1, 0, 0},
                                          {start.hash + 1, file_move("h2h3"), 1, 0, 0}};
  struct Case {
    const char* name;
    void (*change)(const std::string& path);
    const char* why;
  };
  const Case cases[] = {
      {"truncated", [](const std::string& path) { ASSERT_EQ(::truncate(path.c_str(), 20), 0); },
       "the file was truncated while in use"},
      {"rewritten",
       [](const std::string& path) {
         struct timespec times[2] = {{0, UTIME_OMIT}, {12345, 0}};
         ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
       },
       "the file was changed while in use"},
  };
  for (const Case& c : cases) {
    const std::string path = write_book(std::string(c.name) + ".bin", entries);
    TestBackend backend;
    BackendScope scope(backend);
    open_book(book, path);
    random_seed(1);
    EXPECT_EQ(text_of(book.choose_move(start)), "e2e4");
    c.change(path);
    EXPECT_EQ(book.choose_move(start), MOVE_NONE);
    EXPECT_EQ(book.choose_move(start), MOVE_NONE);
    EXPECT_EQ(backend.output(), "info string no book from now on: " + path + ": " + c.why + "\n");
  }
}

// A read that fails or ends early inside the search by halving or the
// choice gives the book up the same way.
TEST(BookReader, ReadFailureGivesTheBookUp) {
  Book book;
  const Board start = board_of(START_FEN);
  const std::string path = write_book("short.bin", {{start.hash, file_move("e2e4"), 1, 0, 0}});
  TestBackend backend;
  BackendScope scope(backend);
  open_book(book, path);
  book.reader.entry_count = 3;  // as if the file had shrunk unnoticed
  BookEntry entry;
  EXPECT_TRUE(book.read_entry(entry, 0));
  EXPECT_EQ(entry.key, start.hash);
  EXPECT_FALSE(book.read_entry(entry, 2));
  EXPECT_FALSE(book.is_open());
  EXPECT_EQ(book.find_first(start.hash), 0) << "no entries once given up";
  EXPECT_EQ(backend.output(), "info string no book from now on: " + path +
                                  ": the file ends early (truncated while in use?)\n");
}

// 33,000 entries of weight 65535 for one position: the total passes 2^31.
TEST(BookReader, WeightTotalBeyondTwoToThe31) {
  Book book;
  const Board start = board_of(START_FEN);
  std::vector<BookEntry> entries;
  for (int i = 0; i < 33000; ++i)
    entries.push_back({start.hash, file_move(i < 16500 ? "e2e4" : "d2d4"), 65535, 0, 0});
  open_book(book, write_book("heavy.bin", entries));
  std::map<std::string, int> seen;
  random_seed(99);
  for (int i = 0; i < 60; ++i) ++seen[text_of(book.choose_move(start))];
  EXPECT_GE(seen["e2e4"], 15);
  EXPECT_GE(seen["d2d4"], 15);
}

}  // namespace
