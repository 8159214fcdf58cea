#include "board/fen.h"

#include <cstdio>
#include <cstring>

#include "runtime/shims.h"

namespace {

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

// The text being read and where a fault is reported.
struct Reader {
  const char* text;
  int pos;
  char* why;
  std::size_t size;

  char at() const { return text[pos]; }
  // Positions count from 1 for the reader of the message.
  bool fault(const char* what) const {
    if (why && size) std::snprintf(why, size, "bad FEN at character %d: %s", pos + 1, what);
    return false;
  }
  bool space_after(const char* field) {
    if (at() == ' ') return ++pos, true;
    char what[64];
    std::snprintf(what, sizeof what, "expected a space after the %s", field);
    return fault(what);
  }
};

bool read_placement(Reader& r, Board& board) {
  char what[64];
  for (int rank = 7; rank >= 0; --rank) {
    int file = 0;
    while (file < 8) {
      const char c = r.at();
      if (c >= '1' && c <= '8') {
        if (file + (c - '0') > 8) {
          std::snprintf(what, sizeof what, "rank %d has more than eight squares", rank + 1);
          return r.fault(what);
        }
        file += c - '0';
      } else if (const Piece p = piece_parse(c)) {
        board.cells[square_at(file, rank)] = p;
        ++file;
      } else if (c == '\0') {
        return r.fault("the text ends inside the placement");
      } else {
        if (c >= ' ' && c <= '~')
          std::snprintf(what, sizeof what, "'%c' is neither a piece letter nor a digit", c);
        else
          std::snprintf(what, sizeof what, "byte 0x%02x is neither a piece letter nor a digit",
                        static_cast<unsigned char>(c));
        return r.fault(what);
      }
      ++r.pos;
    }
    if (rank > 0) {
      if (r.at() != '/') {
        std::snprintf(what, sizeof what, "expected '/' after rank %d", rank + 1);
        return r.fault(what);
      }
      ++r.pos;
    }
  }
  return r.space_after("placement");
}

bool read_castling(Reader& r, Board& board) {
  if (r.at() == '-') {
    ++r.pos;
  } else {
    for (const CastleLetter& c : CASTLE_LETTERS) {
      if (r.at() != c.letter) continue;
      if (board.cells[c.king] == c.king_piece && board.cells[c.rook] == c.rook_piece)
        board.castle_rights |= c.right;
      ++r.pos;
    }
  }
  if (r.at() == ' ') return ++r.pos, true;
  return r.fault("the castling field is '-' or the letters K, Q, k, q in this order");
}

// A square that does not fit the men is dropped later by the set-up.
bool read_en_passant(Reader& r, Board& board) {
  if (r.at() == '-') return ++r.pos, true;
  if (r.at() < 'a' || r.at() > 'h') return r.fault("the en-passant field is '-' or a square");
  const int column = file_parse(r.at());
  ++r.pos;
  const Colour me = board.side_to_move;
  const char rank = me == WHITE ? '6' : '3';
  if (r.at() != rank)
    return r.fault(me == WHITE ? "with White to move the en-passant square is on rank 6"
                               : "with Black to move the en-passant square is on rank 3");
  ++r.pos;
  board.en_passant = square_make(column, rank_parse(rank));
  return true;
}

bool read_fen(Board& board, Reader& r) {
  board_reset(board);
  if (!read_placement(r, board)) return false;
  if (r.at() == 'w') {
    board.side_to_move = WHITE;
  } else if (r.at() == 'b') {
    board.side_to_move = BLACK;
  } else {
    return r.fault("the side to move is 'w' or 'b'");
  }
  ++r.pos;
  if (!r.space_after("side to move") || !read_castling(r, board) || !read_en_passant(r, board))
    return false;
  // The clock is optional and read leniently; the move number is never read.
  const char* text = r.text + r.pos;
  if (text[0] == ' ' && text[1] >= '0' && text[1] <= '9') {
    int clock = 0;
    for (const char* c = text + 1; *c >= '0' && *c <= '9'; ++c)
      if (clock <= HALFMOVE_CLOCK_MAX) clock = clock * 10 + (*c - '0');
    board.halfmove_clock = clock > HALFMOVE_CLOCK_MAX ? HALFMOVE_CLOCK_MAX : clock;
  }
  return board_set_up(board, r.why, r.size);
}

}  // namespace

bool fen_read(Board& board, const char* text, char* why, std::size_t size) {
  // A scratch board, so that a fault never leaves a half-built one.
  Board scratch;
  Reader reader{text, 0, why, size};
  if (!read_fen(scratch, reader)) return false;
  board_copy(board, scratch);
  return true;
}

void board_from_fen(Board& board, const char* text) {
  char why[200];
  if (!fen_read(board, text, why, sizeof why)) fatal_error("board_from_fen(): %s\n", why);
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
