// The book tools and the shipped book, through the built console program.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>

#include "book/book_check.h"
#include "book_fixture.h"

namespace {

// Runs the built program through a shell and judges it by exit code and printed text, on book
// files placed in the scratch folder by the maker itself or by write_book. The interrupt test
// starts its own child process instead, since it must signal it in the middle of a check. The
// shipped-book tests load the entries directly and hold the engine's answers against the rules of
// a good book or against those entries.
const std::string ZEMRAK = ZEMRAK_BIN_DIR "/zemrak";

struct ToolRun {
  // The exit status, or -1 when the command could not be started or did not exit normally, so a
  // crash cannot pass for an expected 0 or 1.
  int code;
  std::string output;
};

// Runs a shell command from the scratch folder; standard error joins the output.
ToolRun run(const std::string& command) {
  const std::string dir = scratch_path("");
  // The cd lets commands name scratch files without a path. The redirection binds to the last
  // program of the command, so in a pipeline only that one's standard error is captured.
  std::FILE* pipe = popen(("cd '" + dir + "' && " + command + " 2>&1").c_str(), "r");
  ToolRun result{-1, ""};
  if (!pipe) return result;
  std::array<char, 4096> chunk;
  std::size_t n;
  // Reads to end of file before pclose, so a program with much output is not stuck on a full pipe
  // or cut off by an early close.
  while ((n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0)
    result.output.append(chunk.data(), n);
  const int status = pclose(pipe);
  result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(BookTool, MakeShowCheckRoundTrip) {
  const ToolRun make =
      run(ZEMRAK + " book make --max-ply 10 -o made.bin " ZEMRAK_TEST_DATA "/small.pgn");
  // The later steps all read made.bin, so there is no point in going on without it.
  ASSERT_EQ(make.code, 0) << make.output;
  // The broken game is named by file and line, the others are used.
  EXPECT_TRUE(has(make.output, "small.pgn:23: game skipped: illegal or ambiguous move \"Ke3\""))
      << make.output;
  EXPECT_TRUE(has(make.output, "5 games read, 1 skipped")) << make.output;

  const ToolRun start = run(ZEMRAK + " book show --book made.bin");
  EXPECT_EQ(start.code, 0);
  // With no position given, show looks up the start position. The literal key pins the hash: a
  // change to it would leave existing book files unmatched, though a freshly made book would still
  // agree with itself.
  EXPECT_TRUE(has(start.output, "key 463b96181691fc9c")) << start.output;
  // Shares are taken within one position: weights 4 and 1 add up to 5, giving 80% and 20%.
  EXPECT_TRUE(has(start.output, "e2e4   weight     4   80.00%")) << start.output;
  EXPECT_TRUE(has(start.output, "d2d4   weight     1   20.00%")) << start.output;

  // Castling shown as the engine plays it; the promotions with their pieces.
  const ToolRun castle =
      run(ZEMRAK + " book show --book made.bin startpos moves e2e4 e7e5 g1f3 b8c6 f1c4 f8c5");
  EXPECT_TRUE(has(castle.output, "e1g1   weight     1  100.00%")) << castle.output;
  // The FEN is passed unquoted, so the tool receives its six fields as separate arguments.
  const ToolRun promote =
      run(ZEMRAK +
          " book show --book made.bin r1bqkb1r/pP1npppp/5n2/8/8/8/PPPP1PPP/RNBQKBNR w KQkq - 1 5");
  EXPECT_TRUE(has(promote.output, "b7a8q")) << promote.output;
  EXPECT_TRUE(has(promote.output, "b7a8n")) << promote.output;

  const ToolRun absent = run(ZEMRAK + " book show --book made.bin 4k3/8/8/8/8/8/8/4K3 w - - 0 1");
  EXPECT_TRUE(has(absent.output, "not in the book")) << absent.output;

  const ToolRun check = run(ZEMRAK + " book check made.bin");
  EXPECT_EQ(check.code, 0) << check.output;
  EXPECT_TRUE(has(check.output, "no problems found")) << check.output;
}

TEST(BookTool, VerificationDropsLosingMovesAndTheirLines) {
  const ToolRun make = run(
      ZEMRAK + " book make --verify-depth 4 --verify-margin 200 -o verified.bin " ZEMRAK_TEST_DATA
               "/blunder.pgn");
  ASSERT_EQ(make.code, 0) << make.output;
  EXPECT_TRUE(has(make.output, "dropped d8h4 in ")) << make.output;
  EXPECT_TRUE(has(make.output, "dropped 1\n")) << make.output;
  // Dropping d8h4 leaves the position after it without a book line leading there, so White's reply
  // has to go as well.
  EXPECT_TRUE(has(make.output, "removed 1 moves")) << make.output;  // 3. Nxh4
  const ToolRun show = run(ZEMRAK + " book show --book verified.bin startpos moves e2e4 e7e5 g1f3");
  // With d8h4 gone, b8c6 holds the whole weight of its position.
  EXPECT_TRUE(has(show.output, "b8c6   weight     1  100.00%")) << show.output;
  const ToolRun check = run(ZEMRAK + " book check verified.bin");
  // Shows from the written file that the removal left no entries stranded behind the dropped move.
  EXPECT_TRUE(has(check.output, "info:  0 entries in positions no book line reaches"))
      << check.output;
}

TEST(BookTool, CheckReportsBrokenFiles) {
  const Board start = board_of(START_FEN);
  const Board after_e4 = board_after({"e2e4"});
  struct Case {
    const char* name;
    std::vector<BookEntry> entries;
    std::size_t extra_bytes;
    const char* expected;
  };
  // Each file has one kind of damage. Three extra bytes after one 16-byte entry make 19, not a
  // whole number of entries. The illegal case includes e2e4 because a key cannot be turned back
  // into a position: e7e4 can be judged only on a board reached through the book's own moves.
  const Case cases[] = {
      {"trailing", {{start.hash, file_move("e2e4"), 1, 0, 0}}, 3, "size:  PROBLEM"},
      {"unsorted",
       {{start.hash, file_move("e2e4"), 1, 0, 0}, {1, file_move("e2e4"), 1, 0, 0}},
       0,
       "order: PROBLEM"},
      {"illegal",
       {{start.hash, file_move("e2e4"), 1, 0, 0}, {after_e4.hash, file_move("e7e4"), 1, 0, 0}},
       0,
       "problem: illegal move e7e4"},
      {"repeated",
       {{start.hash, file_move("e2e4"), 1, 0, 0}, {start.hash, file_move("e2e4"), 2, 0, 0}},
       0,
       "1 repeated"},
      {"empty", {}, 0, "problem: the file holds no entry"},
  };
  for (const Case& c : cases) {
    write_book(std::string(c.name) + ".bin", c.entries, c.extra_bytes);
    const ToolRun check = run(ZEMRAK + " book check " + c.name + ".bin");
    // Problems in the book give exit code 1, so scripts can tell a bad book without reading the
    // report.
    EXPECT_EQ(check.code, 1) << c.name << "\n" << check.output;
    EXPECT_TRUE(has(check.output, c.expected)) << c.name << "\n" << check.output;
    EXPECT_TRUE(has(check.output, "PROBLEMS FOUND")) << c.name;
  }
}

// The help asked for is the help, on standard output with status 0; a
// source that holds no game leaves no book behind and fails.
TEST(BookTool, HelpAndASourceWithoutGames) {
  for (const char* help : {"book --help", "book -h", "book help", "book make --help"}) {
    const ToolRun r = run(ZEMRAK + " " + help + " 2>/dev/null");
    EXPECT_EQ(r.code, 0) << help;
    EXPECT_TRUE(has(r.output, "zemrak book make [OPTIONS] -o OUT.bin FILE...")) << help;
  }
  const std::string made = scratch_path("nothing.bin");
  ::unlink(made.c_str());
  const ToolRun r = run(ZEMRAK + " book make -o nothing.bin /etc/passwd");
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_TRUE(has(r.output, "zemrak book: no game read from the input; nothing.bin not written"))
      << r.output;
  EXPECT_NE(::access(made.c_str(), F_OK), 0) << "no file is left";
}

// Names that are no book file are refused at once with the reason.
TEST(BookTool, NonRegularFilesAreRefused) {
  // A FIFO left by an earlier run would make mkfifo fail, so the name is cleared first.
  const std::string fifo = scratch_path("fifo.bin");
  ::unlink(fifo.c_str());
  // Nothing ever writes to this FIFO, so a plain blocking open for reading would hang the test
  // rather than fail it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = scratch_path("");
  struct Case {
    std::string command;
    std::string expected;
  };
  const Case cases[] = {
      {"book show --book fifo.bin", "cannot read fifo.bin: is a FIFO"},
      {"book check fifo.bin", "cannot read fifo.bin: is a FIFO"},
      {"book show --book /dev/zero", "cannot read /dev/zero: is a device"},
      {"book check /dev/zero", "cannot read /dev/zero: is a device"},
      {"book check " + folder, "is a directory"},
      {"book check absent.bin", "cannot read absent.bin: No such file or directory"},
  };
  for (const Case& c : cases) {
    const ToolRun r = run(ZEMRAK + " " + c.command);
    EXPECT_EQ(r.code, 1) << c.command << "\n" << r.output;
    EXPECT_TRUE(has(r.output, c.expected)) << c.command << "\n" << r.output;
  }
}

// A file far larger than memory: show reads only its position's entries,
// check streams it with a progress line and stops cleanly on Ctrl-C.
TEST(BookTool, HugeFilesAreReadInBoundedMemory) {
  const std::string big = scratch_path("huge.bin");
  {
    // truncate needs an existing file, so an empty one is created first.
    std::FILE* f = std::fopen(big.c_str(), "wb");
    std::fclose(f);
  }
  // 32 GiB at 16 bytes an entry is 2^31 entries, one more than a 32-bit int can count. The LL
  // matters too: the shift would overflow a plain int.
  ASSERT_EQ(::truncate(big.c_str(), 32LL << 30), 0);  // sparse: 32 GiB of zero entries
  const ToolRun show = run(ZEMRAK + " book show --book huge.bin");
  EXPECT_EQ(show.code, 0) << show.output;
  EXPECT_TRUE(has(show.output, "not in the book")) << show.output;

  // popen gives no process id to signal, so this part forks by hand and captures only standard
  // error, where the progress line goes.
  int err[2];
  ASSERT_EQ(::pipe(err), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(err[1], 2);
    ::close(err[0]);
    ::close(err[1]);
    ::execl(ZEMRAK.c_str(), ZEMRAK.c_str(), "book", "check", big.c_str(), nullptr);
    // If exec fails, the child must leave at once, or it would return into the test program and
    // run the remaining tests a second time.
    std::_Exit(127);
  }
  ::close(err[1]);
  // The parent has closed its own write end, so reading ends when the child exits; with it open,
  // the second loop below would wait forever.
  std::string progress;
  char chunk[512];
  // Waits for the first progress text, so that the interrupt lands during the check and not during
  // start-up. Searching the collected text finds the mark even when two reads split it.
  for (ssize_t n; !has(progress, "% read") && (n = ::read(err[0], chunk, sizeof chunk)) > 0;)
    progress.append(chunk, std::size_t(n));
  ::kill(pid, SIGINT);
  // The message about the interruption comes after the signal, so the rest is read until the child
  // closes its end.
  for (ssize_t n; (n = ::read(err[0], chunk, sizeof chunk)) > 0;) progress.append(chunk, n);
  ::close(err[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::unlink(big.c_str());
  // A child killed by the signal's default action fails here: it has to catch Ctrl-C and exit by
  // itself.
  ASSERT_TRUE(WIFEXITED(status)) << progress;
  // 130 is the shell convention for an interrupt, 128 plus SIGINT's 2.
  EXPECT_EQ(WEXITSTATUS(status), 130) << progress;
  EXPECT_TRUE(has(progress, "zemrak book:   0% read (")) << progress;
  EXPECT_TRUE(has(progress, "check of " + big + " interrupted")) << progress;
}

TEST(ShippedBook, IsSoundVariedAndSmall) {
  {
    const std::string path = ZEMRAK_DATA_DIR "/book_small.bin";
    std::vector<BookEntry> entries;
    long trailing = 0;
    std::string error;
    ASSERT_TRUE(book_entries_read(path.c_str(), entries, trailing, error)) << path << ": " << error;
    EXPECT_LT(entries.size() * BOOK_ENTRY_SIZE, 1u << 20);
    test_board_startup();
    BookCheckReport report;
    ASSERT_EQ(book_check_file(path.c_str(), report, error), BookCheckEnd::DONE) << error;
    EXPECT_TRUE(report.ok()) << (report.problems.empty() ? "" : report.problems[0]);
    EXPECT_EQ(report.unreached_entries, 0);

    // Several first moves for White, the two main ones the heaviest; replies to both.
    const Board start = board_of(START_FEN);
    std::vector<std::pair<int, std::string>> first;
    for (const BookEntry& e : entries)
      if (e.key == start.hash)
        first.push_back({e.weight, text_of(book_move_to_engine(e.move, start))});
    std::sort(first.rbegin(), first.rend());
    ASSERT_GE(first.size(), 4u);
    EXPECT_EQ((std::set<std::string>{first[0].second, first[1].second}),
              (std::set<std::string>{"e2e4", "d2d4"}));
    for (const char* move : {"e2e4", "d2d4", "c2c4", "g1f3"}) {
      const Board after = board_after({move});
      int replies = 0;
      for (const BookEntry& e : entries) replies += e.key == after.hash;
      EXPECT_GE(replies, 2) << move;
    }
  }
}

TEST(ShippedBook, TheConsoleEngineAnswersFromItInAnyFolder) {
  // The default BookFile is the relative "book_small.bin"; the scratch folder has none.
  const ToolRun uci = run(
      "printf 'setoption name OwnBook value true\\nposition startpos\\ngo depth 6\\n' | " + ZEMRAK);
  EXPECT_EQ(uci.code, 0) << uci.output;
  std::vector<std::string> lines;
  std::size_t from = 0, to;
  while ((to = uci.output.find('\n', from)) != std::string::npos)
    lines.push_back(uci.output.substr(from, to - from)), from = to + 1;
  int book_lines = 0, other_search_lines = 0;
  std::string best;
  for (const std::string& line : lines) {
    // A book answer is recognised by its single info line with seldepth 0 and score 1; another
    // "info depth" line would mean that the engine searched.
    if (line.rfind("info depth 1 seldepth 0 ", 0) == 0 && has(line, " score cp 1 "))
      ++book_lines;
    else if (line.rfind("info depth", 0) == 0)
      ++other_search_lines;
    // "bestmove " is nine characters long, and four more hold the two squares; no first move is a
    // promotion with a fifth.
    if (line.rfind("bestmove ", 0) == 0) best = line.substr(9, 4);
  }
  EXPECT_EQ(book_lines, 1) << uci.output;
  EXPECT_EQ(other_search_lines, 0) << uci.output;
  // The book choice is drawn by chance according to weight, so the test accepts a set of first
  // moves.
  EXPECT_TRUE(std::set<std::string>(
                  {"e2e4", "d2d4", "c2c4", "g1f3", "f2f4", "b2b3", "b2b4", "b1c3", "g2g3", "g2g4"})
                  .count(best))
      << uci.output;
}

}  // namespace

namespace {

TEST(ShippedBook, TheEnginePlaysOnlyBookMovesWhileInBook) {
  std::vector<BookEntry> entries;
  long trailing = 0;
  std::string error;
  ASSERT_TRUE(book_entries_read(ZEMRAK_DATA_DIR "/book_small.bin", entries, trailing, error))
      << error;
  std::vector<std::string> texts;
  for (int ply = 0; ply < 16; ++ply) {
    std::vector<const char*> played;
    for (const std::string& t : texts) played.push_back(t.c_str());
    const Board board = board_after(played);
    std::set<std::string> book_moves;
    for (const BookEntry& e : entries)
      if (e.key == board.hash) book_moves.insert(text_of(book_move_to_engine(e.move, board)));
    std::string line = "position startpos";
    if (!texts.empty()) line += " moves";
    for (const std::string& t : texts) line += " " + t;
    const ToolRun uci = run("printf '" + line + "\\ngo depth 2\\n' | " + ZEMRAK);
    const std::size_t at = uci.output.find("bestmove ");
    ASSERT_NE(at, std::string::npos) << uci.output;
    const std::string best =
        uci.output.substr(at + 9, uci.output.find_first_of(" \n", at + 9) - at - 9);
    const bool answered_from_book = has(uci.output, "seldepth 0 score cp 1 ");
    EXPECT_EQ(answered_from_book, !book_moves.empty()) << line << "\n" << uci.output;
    if (book_moves.empty()) break;
    EXPECT_TRUE(book_moves.count(best)) << line << " -> " << best;
    texts.push_back(best);
  }
  EXPECT_GE(texts.size(), 1u);  // rare first moves of the book may have no book reply
}

}  // namespace
