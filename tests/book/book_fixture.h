// Shared by the book tests: start-up tables, boards from moves, small book
// files written into a scratch folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/fen.h"
#include "board/makemove.h"
#include "board/move.h"
#include "board/movegen.h"
#include "board/tables_init.h"
#include "book/book.h"
#include "book/book_format.h"
#include "eval/pst.h"
#include "support/test_board.h"

inline constexpr const char* START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// The start position after coordinate moves, e.g. {"e2e4", "d7d5"}.
inline Board board_after(const std::vector<const char*>& moves, const char* fen = START_FEN) {
  Board board = board_of(fen);
  for (const char* text : moves) {
    const Move move = move_parse(text, board);
    MoveList legal;
    gen_legal(legal, board);
    EXPECT_TRUE(list_contains(legal, move)) << text;
    UndoRecord record;
    play_move(board, move, record);
  }
  return board;
}

inline std::string text_of(Move move) {
  char text[MOVE_TEXT_SIZE];
  move_to_text(move, text, sizeof text);
  return text;
}

// A file in the test's own scratch folder; the process id keeps two suites
// that run at once (two build trees) off each other's files.
inline std::string scratch_path(const std::string& name) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("zemrak_book_" + std::to_string(getpid()) + "_" + std::string(info->name()));
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

// Writes the entries as they are (no sorting), then extra raw bytes.
inline std::string write_book(const std::string& name, const std::vector<BookEntry>& entries,
                              std::size_t extra_bytes = 0) {
  const std::string path = scratch_path(name);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  unsigned char bytes[BOOK_ENTRY_SIZE];
  for (const BookEntry& entry : entries) {
    book_entry_encode(entry, bytes);
    std::fwrite(bytes, 1, sizeof bytes, file);
  }
  for (std::size_t i = 0; i < extra_bytes; ++i) std::fputc(0xEE, file);
  std::fclose(file);
  return path;
}

// The engine's reader on a fresh file; closes the one before.
inline void open_book(Book& book, const std::string& path) { book.open(path.c_str()); }

// The file move field from coordinate text: "e2e4", "e1h1", "e7e8" + piece.
inline std::uint16_t file_move(const char* text, int piece_bits = 0) {
  const int from = (text[0] - 'a') + 8 * (text[1] - '1');
  const int to = (text[2] - 'a') + 8 * (text[3] - '1');
  return static_cast<std::uint16_t>(to | from << 6 | piece_bits << 12);
}
