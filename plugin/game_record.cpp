#include "plugin/game_record.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "board/fen.h"
#include "board/makemove.h"
#include "board/move.h"
#include "board/movegen.h"
#include "board/tables_init.h"

namespace {

constexpr const char* START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// Everything a FEN is written with; a line feed or any other byte would let
// host text run as a command of its own.
constexpr const char FEN_CHARACTERS[] = "pnbrqkPNBRQK0123456789/ wb-acdefgh";

// The sixth field of a FEN, or 1 when it has none.
int fullmove_of(const char* fen) {
  const char* field = fen;
  for (int spaces = 0; spaces < 5; ++spaces) {
    field = std::strchr(field, ' ');
    if (!field) return 1;
    while (*field == ' ') ++field;
  }
  const long n = std::strtol(field, nullptr, 10);
  return n < 1 ? 1 : n > 100000 ? 100000 : static_cast<int>(n);
}

// The record may be made before any engine thread has filled the board's
// start-up tables; an engine thread started later fills them with the same
// values again while this thread waits for its "uciok".
void board_tables_ready() {
  static std::once_flag once;
  std::call_once(once, board_tables_init);
}

}  // namespace

GameRecord::GameRecord() {
  board_tables_ready();
  reset_startpos();
}

void GameRecord::reset_startpos() {
  std::string why;
  reset_fen(START_FEN, why);
}

bool GameRecord::reset_fen(const char* fen, std::string& why) {
  const std::size_t length = std::strlen(fen);
  if (length == 0) return why = "no position given", false;
  if (length > GAME_FEN_LIMIT) return why = "too long for a FEN", false;
  char reason[200];
  Board board;
  if (!fen_read(board, fen, reason, sizeof reason)) return why = reason, false;
  // The reader stops after the fields it needs; what follows must be FEN
  // text too, never a line of its own.
  if (std::strspn(fen, FEN_CHARACTERS) != length) return why = "not one line of FEN text", false;
  board_copy(board_, board);
  fullmove_number_ = fullmove_of(fen);
  rebase_here();
  return true;
}

bool GameRecord::play(const char* move, std::string& why) {
  const std::size_t length = std::strlen(move);
  Move parsed = MOVE_NONE;
  if (length == 4 || length == 5) parsed = move_parse(move, board_);
  if (parsed == MOVE_NONE) return why = "not a move word", false;
  MoveList legal;
  gen_legal(legal, board_);
  if (!list_contains(legal, parsed)) return why = "not a legal move in this position", false;
  const bool irreversible = board_.cells[parsed.to()] != CELL_EMPTY ||
                            (board_.cells[parsed.from()] & PAWN_FLAGS) ||
                            parsed.kind() == MOVE_EN_PASSANT;
  if (board_.side_to_move == BLACK) ++fullmove_number_;
  UndoRecord undo;
  play_move(board_, parsed, undo);
  if (irreversible) {
    rebase_here();
  } else {
    moves_since_base_ += ' ';
    moves_since_base_ += move;
  }
  return true;
}

void GameRecord::rebase_here() {
  base_fen_ = fen();
  moves_since_base_.clear();
}

std::string GameRecord::fen() const {
  char text[FEN_BUFFER_SIZE];
  fen_write(board_, text, sizeof text);
  std::string out = text;
  out.resize(out.rfind(' ') + 1);  // fen_write has no move number: "1"
  return out + std::to_string(fullmove_number_);
}
