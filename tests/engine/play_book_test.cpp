// The book answers "go" without a search; an infinite search never asks it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/protocol.h"
#include "runtime/engine_thread.h"
#include "runtime/test_backend.h"
#include "support/child_process.h"

namespace {

const std::string ZEMRAK = std::string(ZEMRAK_BIN_DIR) + "/zemrak";
// The entry is found only if this equals the key the engine computes for "position startpos".
constexpr unsigned long long START_KEY = 0x463B96181691FC9CULL;

// One 16-byte big-endian entry: key, move (to | from << 6), weight, two reserved words.
void put_entry(std::FILE* f, unsigned long long key, int from, int to, int weight) {
  // Zeroed first, so the reserved bytes 12 to 15 need no code of their own.
  unsigned char e[16] = {};
  // The highest byte goes first: i = 0 shifts by 56 and stores 0x46, i = 7 shifts by 0 and stores
  // 0x9C.
  for (int i = 0; i < 8; ++i) e[i] = static_cast<unsigned char>(key >> (56 - 8 * i));
  // The shift binds tighter than the bar. Squares count from a1 = 0 along the ranks, so e2e4 is 28
  // | 12 << 6 = 796, stored as the bytes 0x03 0x1C.
  const int move = to | from << 6;
  e[8] = static_cast<unsigned char>(move >> 8);
  e[9] = static_cast<unsigned char>(move);
  e[10] = static_cast<unsigned char>(weight >> 8);
  e[11] = static_cast<unsigned char>(weight);
  std::fwrite(e, 1, sizeof e, f);
}

// Makes a book of a single entry for the start position and returns its path. The file is closed
// before any engine opens it, so the buffered bytes are on disk by then.
std::string write_book(const char* name, int from, int to) {
  const std::string path = std::string(::testing::TempDir()) + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  put_entry(f, START_KEY, from, to, 1);
  std::fclose(f);
  return path;
}

// Keeps only lines that end in a line feed: "a\nb" gives just "a".
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(text.substr(at, end - at));
  return lines;
}

TEST(PlayBook, ABookMoveIsPlayedWithoutASearch) {
  const std::string book = write_book("/play_book_e4.bin", 12, 28);  // e2e4
  const ChildResult r =
      run_program({ZEMRAK}, "setoption name BookFile value " + book +
                                "\nisready\nposition startpos\ngo wtime 60000 btime 60000\n");
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::string> info;
  for (const std::string& line : lines_of(r.out))
    if (line.rfind("info depth", 0) == 0) info.push_back(line);
  // A search would report its own depths. One line with seldepth 0 and no nodes shows that the
  // book alone answered.
  ASSERT_EQ(info.size(), 1u) << r.out;
  EXPECT_EQ(info[0].rfind("info depth 1 seldepth 0 score cp 1 time ", 0), 0u) << info[0];
  EXPECT_NE(info[0].find(" nodes 0 pv e2e4"), std::string::npos) << info[0];
  EXPECT_NE(r.out.find("\nbestmove e2e4\n"), std::string::npos) << r.out;
}

TEST(PlayBook, InfiniteSearchesAndAnIllegalBookMoveIsIgnored) {
  const std::string book = write_book("/play_book_e5.bin", 12, 36);  // e2e5: no such move
  ChildResult r = run_program(
      {ZEMRAK}, "setoption name BookFile value " + book + "\nposition startpos\ngo depth 3\n");
  // The book has an entry for this position, but its move is illegal, so the engine must go on to
  // a real search up to depth 3.
  EXPECT_NE(r.out.find("info depth 3 seldepth"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("pv e2e5"), std::string::npos);

  const std::string good = write_book("/play_book_e4_again.bin", 12, 28);
  r = run_program({ZEMRAK},
                  "setoption name BookFile value " + good + "\nposition startpos\ngo infinite\n");
  EXPECT_NE(r.out.find("info depth 2 seldepth"), std::string::npos) << r.out;
  // This is the text of the line printed for a book move, as the first test expects it. The book
  // here is a good one, so its absence shows that "go infinite" passed it by.
  EXPECT_EQ(r.out.find("seldepth 0 score cp 1"), std::string::npos) << r.out;
}

// A book that cannot be used is no book: one "info string", and the engine
// answers as without one (a GUI clearing the field sends an empty name).
TEST(PlayBook, UnusableBookFileIsAnnouncedAndPlayedWithout) {
  const std::string folder = ::testing::TempDir();
  const std::string fifo = folder + "/play_book_fifo";
  ::unlink(fifo.c_str());
  // mkfifo fails if the name exists, hence the unlink before it. Opening a FIFO to read normally
  // blocks until a writer comes, and none does here, so a plain open would hang the engine.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string name;
    std::string expected;
  };
  const Case cases[] = {
      {"", "info string no book: the book file name is empty"},
      {folder, "info string no book: " + folder + ": is a directory"},
      {fifo, "info string no book: " + fifo + ": is a FIFO"},
  };
  for (const Case& c : cases) {
    const ChildResult r =
        run_program({ZEMRAK}, "setoption name BookFile value " + c.name +
                                  "\nisready\nposition startpos\ngo depth 2\nisready\n");
    EXPECT_EQ(r.code, 0) << c.name << "\n" << r.err;
    const std::vector<std::string> lines = lines_of(r.out);
    // Exactly one: the reason must be given, but not repeated by a later "isready" or "go".
    EXPECT_EQ(std::count(lines.begin(), lines.end(), c.expected), 1) << r.out;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "readyok"), 2) << r.out;
    EXPECT_NE(r.out.find("\nbestmove "), std::string::npos) << r.out;
  }
  ::unlink(fifo.c_str());
}

// The book shrinks between two searches: the engine says so once and searches.
TEST(PlayBook, BookTruncatedWhileTheEngineRunsIsDropped) {
  const std::string book = write_book("/play_book_shrinks.bin", 12, 28);
  TestBackend backend({}, true);
  std::thread engine([&] {
    BackendScope scope(backend);
    Engine engine;
    engine_thread_body([&] { engine.run(); });
  });
  backend.push_line("setoption name BookFile value " + book);
  backend.push_line("position startpos");
  backend.push_line("go depth 2");
  ASSERT_TRUE(backend.wait_for_output("bestmove e2e4", 10000)) << backend.output();
  ASSERT_EQ(::truncate(book.c_str(), 8), 0);
  backend.push_line("go depth 2");
  backend.push_line("isready");
  EXPECT_TRUE(backend.wait_for_output("readyok", 10000));
  backend.close_input();
  engine.join();
  const std::vector<std::string> lines = backend.output_lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       "info string no book from now on: " + book +
                           ": the file was truncated while in use"),
            1)
      << backend.output();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("bestmove ", 0) == 0; }),
            2);
}

}  // namespace
