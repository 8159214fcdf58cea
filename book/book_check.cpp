/*
 * Checks a book file in two passes that share one Check object and one report. stream() reads the
 * file in slices and counts faults between neighbouring entries; visit() then plays book moves
 * recursively from the start position to test their legality. The second pass runs only if the
 * first finishes without an order fault, because it looks positions up by halving. Both return
 * false for a stop request as well as for a read error, and the failed flag tells the two apart at
 * the end.
 */
#include "book/book_check.h"

#include <cstdio>
#include <set>
#include <unordered_set>

#include "board/fen.h"
#include "board/makemove.h"
#include "book/book_format.h"

namespace {

constexpr const char* START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr std::size_t PROBLEMS_SHOWN = 20;
constexpr int SLICE_ENTRIES = 65536;  // 1 MiB per read

struct Check {
  const BookFile& book;
  BookCheckReport& report;
  const BookCheckControl& control;
  std::string& why;
  std::unordered_set<std::uint64_t> visited;
  bool failed = false;

  bool stopped() const { return control.stop && *control.stop; }

  // Problems past the limit are left out of the text only; the counters in the report keep rising.
  void note(const std::string& text) {
    if (report.problems.size() < PROBLEMS_SHOWN) report.problems.push_back(text);
  }

  static std::string hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "%04x", value);
    return text;
  }

  // One pass over the file: counts, sort order, repeated moves in a run.
  bool stream() {
    std::vector<unsigned char> slice(std::size_t(SLICE_ENTRIES) * BOOK_ENTRY_SIZE);
    // run_moves and previous live outside the slice loop, so a run of equal keys that crosses a
    // slice boundary is still judged as one run.
    std::set<std::uint16_t> run_moves;
    BookEntry previous{};
    for (long done = 0; done < report.entries;) {
      if (stopped()) return false;
      const long n = std::min<long>(SLICE_ENTRIES, report.entries - done);
      if (!data_file_read(book.file, std::int64_t(done) * BOOK_ENTRY_SIZE, slice.data(),
                          std::size_t(n) * BOOK_ENTRY_SIZE, why))
        return failed = true, false;
      for (long k = 0; k < n; ++k) {
        const long i = done + k;
        const BookEntry entry = book_entry_decode(&slice[std::size_t(k) * BOOK_ENTRY_SIZE]);
        if (i == 0 || entry.key != previous.key) {
          ++report.keys;
          run_moves.clear();
        }
        // The increment sits behind the comparison, so each fault is counted but only the first is
        // put into words. Keys 5, 7, 7, 6 give keys = 3, order_faults = 1 and a note for entry 3.
        if (i > 0 && entry.key < previous.key && ++report.order_faults == 1)
          note("entry " + std::to_string(i) +
               " has a smaller key than the entry before it (not sorted)");
        if (!run_moves.insert(entry.move).second && ++report.duplicate_moves == 1)
          note("entry " + std::to_string(i) + " repeats a move of its position");
        if (entry.weight == 0) ++report.zero_weights;
        previous = entry;
      }
      done += n;
      if (control.progress) control.progress(done, report.entries);
    }
    return true;
  }

  // The positions book moves lead to from the start, each once; the entries
  // of a position are found by halving over the sorted file.
  bool visit(Board& board, int ply) {
    if (stopped() || failed) return false;
    // Marking the position before its moves are followed ends cycles and keeps transpositions from
    // being walked twice.
    if (ply >= control.max_plies || !visited.insert(board.hash).second) return true;
    int first = 0;
    if (!book_file_find_first(book, board.hash, first, why)) return failed = true, false;
    if (first >= book.entry_count) return true;
    ++report.positions_reached;
    BookEntry entry;
    for (int i = first; i < book.entry_count; ++i) {
      if (!book_file_entry(book, i, entry, why)) return failed = true, false;
      if (entry.key != board.hash) break;
      ++report.entries_checked;
      const Move move = book_move_to_engine(entry.move, board);
      if (move == MOVE_NONE) {
        ++report.illegal_moves;
        char fen[FEN_BUFFER_SIZE], text[MOVE_TEXT_SIZE];
        fen_write(board, fen, sizeof fen);
        book_move_text(entry.move, text, sizeof text);
        note("illegal move " + std::string(text) + " (field 0x" + hex(entry.move) + ") in " + fen);
        continue;
      }
      UndoRecord record;
      play_move(board, move, record);
      // The result is held until the move is taken back, so the caller's board is restored on a
      // stop or an error too.
      const bool go_on = visit(board, ply + 1);
      take_back_move(board, move, record);
      if (!go_on) return false;
    }
    return true;
  }
};

}  // namespace

bool BookCheckReport::ok() const {
  // Zero weights and unreached entries are not held against the file. An interrupted check can
  // leave the fault counts at zero, so read this together with the BookCheckEnd value.
  return entries > 0 && trailing_bytes == 0 && order_faults == 0 && duplicate_moves == 0 &&
         illegal_moves == 0;
}

BookCheckEnd book_check_file(const char* path, BookCheckReport& report, std::string& why,
                             const BookCheckControl& control) {
  report = BookCheckReport{};
  BookFile book;
  if (book_file_open(book, path, why) != DataFileOpen::OPENED) {
    if (why.empty()) why = "cannot open";
    return BookCheckEnd::CANNOT_READ;
  }
  report.entries = book.entry_count;
  report.trailing_bytes = static_cast<long>(book.file.size % BOOK_ENTRY_SIZE);
  Check check{book, report, control, why, {}};
  if (book.file.size / BOOK_ENTRY_SIZE > book.entry_count)
    check.note("only the first " + std::to_string(book.entry_count) +
               " entries are read and checked (the engine reads no more)");
  if (report.entries == 0) check.note("the file holds no entry");
  if (report.trailing_bytes)
    check.note(std::to_string(report.trailing_bytes) +
               " bytes after the last whole entry (size not a multiple of 16)");

  bool complete = check.stream();
  if (complete && report.order_faults == 0) {
    report.walked = true;
    Board board;  // the walk plays moves on it and takes them back
    board_from_fen(board, START_FEN);
    complete = check.visit(board, 0);
    // After an interrupted walk this also includes entries the walk had not come to yet.
    report.unreached_entries = report.entries - report.entries_checked;
  } else if (complete) {
    check.note("moves not checked: they are found by halving, which needs a sorted file");
  }
  book_file_close(book);
  if (check.failed) return BookCheckEnd::CANNOT_READ;
  return complete ? BookCheckEnd::DONE : BookCheckEnd::INTERRUPTED;
}
