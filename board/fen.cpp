#include "board/fen.h"

#include <cstdio>
#include <cstring>

#include "runtime/shims.h"

namespace {

[[noreturn]] void bad_fen(int pos) { fatal_error("board_from_fen(): bad FEN (pos=%d)\n", pos); }

struct CastleLetter {
  char letter;
  int right;
  Square king;
  Piece king_piece;
  Square rook;
  Piece rook_piece;
};

constexpr CastleLetter CASTLE_LETTERS[4] = {
    {'K', CASTLE_WK, square_at(4, 0), WHITE_KING, square_at(7, 0), WHITE_ROOK},
    {'Q', CASTLE_WQ, square_at(4, 0), WHITE_KING, square_at(0, 0), WHITE_ROOK},
    {'k', CASTLE_BK, square_at(4, 7), BLACK_KING, square_at(7, 7), BLACK_ROOK},
    {'q', CASTLE_BQ, square_at(4, 7), BLACK_KING, square_at(0, 7), BLACK_ROOK},
};

// Reads into a scratch board so that a fault never leaves a half-built one.
void read_fen(Board& board, const char* text) {
  int pos = 0;
  board_reset(board);
  for (int rank = 7; rank >= 0; --rank) {
    int file = 0;
    while (file < 8) {
      char c = text[pos];
      if (c >= '1' && c <= '8') {
        if (file + (c - '0') > 8) bad_fen(pos);
        file += c - '0';
      } else {
        Piece p = piece_parse(c);
        if (!p) bad_fen(pos);
        board.cells[square_at(file, rank)] = p;
        ++file;
      }
      ++pos;
    }
    if (rank > 0) {
      if (text[pos] != '/') bad_fen(pos);
      ++pos;
    }
  }
  if (text[pos] != ' ') bad_fen(pos);
  ++pos;

  if (text[pos] == 'w') {
    board.side_to_move = WHITE;
  } else if (text[pos] == 'b') {
    board.side_to_move = BLACK;
  } else {
    bad_fen(pos);
  }
  ++pos;
  if (text[pos] != ' ') bad_fen(pos);
  ++pos;

  if (text[pos] == '-') {
    ++pos;
  } else {
    for (const CastleLetter& c : CASTLE_LETTERS) {
      if (text[pos] != c.letter) continue;
      if (board.cells[c.king] == c.king_piece && board.cells[c.rook] == c.rook_piece)
        board.castle_rights |= c.right;
      ++pos;
    }
  }
  if (text[pos] != ' ') bad_fen(pos);
  ++pos;

  const Colour me = board.side_to_move;
  if (text[pos] == '-') {
    ++pos;
  } else if (text[pos] >= 'a' && text[pos] <= 'h') {
    const int column = file_parse(text[pos]);
    ++pos;
    const char rank = me == WHITE ? '6' : '3';
    if (text[pos] != rank) bad_fen(pos);
    ++pos;
    const Square ep = square_make(column, rank_parse(rank));
    const Square behind = ep ^ 16;
    const int mine = PAWN_OF[me];
    if (board.cells[ep] == CELL_EMPTY && board.cells[behind] == PAWN_OF[me ^ 1] &&
        (board.cells[behind - 1] == mine || board.cells[behind + 1] == mine))
      board.en_passant = ep;
  } else {
    bad_fen(pos);
  }

  if (text[pos] == ' ' && text[pos + 1] >= '0' && text[pos + 1] <= '9') {
    int clock = 0;
    for (const char* c = text + pos + 1; *c >= '0' && *c <= '9'; ++c)
      if (clock <= HALFMOVE_CLOCK_MAX) clock = clock * 10 + (*c - '0');
    board.halfmove_clock = clock > HALFMOVE_CLOCK_MAX ? HALFMOVE_CLOCK_MAX : clock;
  }
  board_init_list(board);
}

}  // namespace

void board_from_fen(Board& board, const char* text) {
  Board scratch;
  read_fen(scratch, text);
  board_copy(board, scratch);
}

bool fen_write(const Board& board, char* buffer, std::size_t size) {
  if (size < FEN_BUFFER_SIZE) return false;
  char* out = buffer;
  for (int rank = 7; rank >= 0; --rank) {
    int run = 0;
    for (int file = 0; file < 8; ++file) {
      int code = board.cells[square_at(file, rank)];
      if (code == CELL_EMPTY) {
        ++run;
        continue;
      }
      if (run) *out++ = static_cast<char>('0' + run);
      run = 0;
      *out++ = piece_letter(code);
    }
    if (run) *out++ = static_cast<char>('0' + run);
    if (rank > 0) *out++ = '/';
  }
  *out++ = ' ';
  *out++ = board.side_to_move == WHITE ? 'w' : 'b';
  *out++ = ' ';
  if (!board.castle_rights) *out++ = '-';
  for (const CastleLetter& c : CASTLE_LETTERS)
    if (board.castle_rights & c.right) *out++ = c.letter;
  *out++ = ' ';
  if (board.en_passant) {
    square_name(board.en_passant, out, 3);
    out += 2;
  } else {
    *out++ = '-';
  }
  *out++ = ' ';
  std::snprintf(out, size - (out - buffer), "%d 1", board.halfmove_clock);
  return true;
}
