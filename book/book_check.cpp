#include "book/book_check.h"

#include <cstdio>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "board/fen.h"
#include "board/makemove.h"
#include "book/book_format.h"

namespace {

constexpr const char* START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr std::size_t PROBLEMS_SHOWN = 20;

struct Walk {
  std::unordered_map<std::uint64_t, std::vector<const BookEntry*>> by_key;
  std::unordered_set<std::uint64_t> visited;
  BookCheckReport& report;
  int max_plies;

  void note(const std::string& text) {
    if (report.problems.size() < PROBLEMS_SHOWN) report.problems.push_back(text);
  }

  void visit(Board& board, int ply) {
    if (ply >= max_plies || !visited.insert(board.hash).second) return;
    const auto found = by_key.find(board.hash);
    if (found == by_key.end()) return;
    ++report.positions_reached;
    for (const BookEntry* entry : found->second) {
      ++report.entries_checked;
      const Move move = book_move_to_engine(entry->move, board);
      if (move == MOVE_NONE) {
        ++report.illegal_moves;
        char fen[FEN_BUFFER_SIZE], text[MOVE_TEXT_SIZE];
        fen_write(board, fen, sizeof fen);
        book_move_text(entry->move, text, sizeof text);
        note("illegal move " + std::string(text) + " (field 0x" + hex(entry->move) + ") in " + fen);
        continue;
      }
      UndoRecord record;
      play_move(board, move, record);
      visit(board, ply + 1);
      take_back_move(board, move, record);
    }
  }

  static std::string hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "%04x", value);
    return text;
  }
};

}  // namespace

bool BookCheckReport::ok() const {
  return entries > 0 && trailing_bytes == 0 && order_faults == 0 && duplicate_moves == 0 &&
         illegal_moves == 0;
}

BookCheckReport book_check_entries(const std::vector<BookEntry>& entries, long trailing_bytes,
                                   int max_plies) {
  BookCheckReport report;
  report.entries = static_cast<long>(entries.size());
  report.trailing_bytes = trailing_bytes;
  Walk walk{{}, {}, report, max_plies};
  if (entries.empty()) walk.note("the file holds no entry");
  if (trailing_bytes)
    walk.note(std::to_string(trailing_bytes) +
              " bytes after the last whole entry (size not a multiple of 16)");

  std::set<std::pair<std::uint64_t, std::uint16_t>> seen;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const BookEntry& entry = entries[i];
    if (i > 0 && entry.key < entries[i - 1].key) {
      if (++report.order_faults == 1)
        walk.note("entry " + std::to_string(i) +
                  " has a smaller key than the entry before it (not sorted)");
    }
    if (!seen.insert({entry.key, entry.move}).second && ++report.duplicate_moves == 1)
      walk.note("entry " + std::to_string(i) + " repeats a move of its position");
    if (entry.weight == 0) ++report.zero_weights;
    walk.by_key[entry.key].push_back(&entry);
  }
  report.keys = static_cast<long>(walk.by_key.size());

  Board board;  // the walk plays moves on it and takes them back
  board_from_fen(board, START_FEN);
  walk.visit(board, 0);
  for (const auto& [key, list] : walk.by_key)
    if (!walk.visited.count(key)) report.unreached_entries += static_cast<long>(list.size());
  return report;
}
