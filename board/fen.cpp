#include "board/fen.h"

#include <cstdio>
#include <cstring>

#include "runtime/shims.h"

namespace {

struct CastleLetter {
  char letter;
  int right;
};

// Entry i must describe right 1 << i, because castle_letter() and fen_write() index the table by
// right. The order is also the one in which read_castling() accepts the letters.
constexpr CastleLetter CASTLE_LETTERS[4] = {
    {'K', CASTLE_WK}, {'Q', CASTLE_WQ}, {'k', CASTLE_BK}, {'q', CASTLE_BQ}};

// The text being read and where a fault is reported.
struct Reader {
  const char* text;
  // Moves only past a character that has just been recognised, so at() does not read beyond the
  // terminating zero and a fault names the offending character.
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

// Goes from rank 8 down to rank 1. Digits only skip squares, so the board must have been reset to
// empty beforehand.
bool read_placement(Reader& r, Board& board) {
  char what[64];
  for (int rank = 7; rank >= 0; --rank) {
    int file = 0;
    while (file < 8) {
      const char c = r.at();
      if (c >= '1' && c <= '8') {
        // Tested before the addition: at file 6 a digit 3 would reach 9. A rank that is too short
        // fails differently, when its '/' turns up where a man or a digit is due.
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
        // Only printable characters are quoted as they are. The cast keeps a byte above 0x7f from
        // being sign-extended where char is signed.
        if (c >= ' ' && c <= '~')
          std::snprintf(what, sizeof what, "'%c' is neither a piece letter nor a digit", c);
        else
          std::snprintf(what, sizeof what, "byte 0x%02x is neither a piece letter nor a digit",
                        static_cast<unsigned char>(c));
        return r.fault(what);
      }
      ++r.pos;
    }
    // The last rank is followed by a space, not by '/'.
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
    // A right whose king or rook is not at home is dropped by the set-up.
    for (const CastleLetter& c : CASTLE_LETTERS) {
      // Each letter gets one chance, in table order: "Kq" passes, while "QK" takes the Q and then
      // stops at the K, which is reported as a fault.
      if (r.at() != c.letter) continue;
      board.castle_rights |= c.right;
      ++r.pos;
    }
  }
  if (r.at() == ' ') return ++r.pos, true;
  return r.fault("the castling field is '-' or the letters K, Q, k, q in this order");
}

// Chess960: K, Q, k, q name the outermost rook on that side of the king, a
// file letter (A-H for White, a-h for Black) the rook on that file; any
// order. A right the men cannot have is refused, not dropped.
bool read_castling_960(Reader& r, Board& board) {
  char what[64];
  if (r.at() == '-') {
    ++r.pos;
    return r.space_after("castling field");
  }
  for (; r.at() != ' ' && r.at() != '\0'; ++r.pos) {
    const char c = r.at();
    const bool letter = c == 'K' || c == 'Q' || c == 'k' || c == 'q';
    const bool column_letter = (c >= 'A' && c <= 'H') || (c >= 'a' && c <= 'h');
    if (!letter && !column_letter)
      return r.fault("the castling field is '-', or K, Q, k, q and rook files (A-H, a-h)");
    const Colour x = c >= 'a' ? BLACK : WHITE;
    const char* name = x == WHITE ? "white" : "black";
    const int back = x == WHITE ? 0 : 7;
    const Piece rook_piece = piece_make(ROOK_FLAG, x);
    int king_file = -1;
    for (int f = 0; f < 8; ++f)
      if (board.cells[square_at(f, back)] == (KING_FLAG | (x + 1))) king_file = f;
    if (king_file < 0) {
      std::snprintf(what, sizeof what, "no %s king on rank %d to castle", name, back + 1);
      return r.fault(what);
    }
    int rook_file = -1;
    bool queen_side;
    if (letter) {
      queen_side = c == 'Q' || c == 'q';
      if (queen_side) {
        for (int f = king_file - 1; f >= 0; --f)
          if (board.cells[square_at(f, back)] == rook_piece) rook_file = f;
      } else {
        for (int f = king_file + 1; f < 8; ++f)
          if (board.cells[square_at(f, back)] == rook_piece) rook_file = f;
      }
      if (rook_file < 0) {
        std::snprintf(what, sizeof what, "no %s rook on the %s's side", name,
                      queen_side ? "queen" : "king");
        return r.fault(what);
      }
    } else {
      rook_file = c - (x == WHITE ? 'A' : 'a');
      if (board.cells[square_at(rook_file, back)] != rook_piece) {
        std::snprintf(what, sizeof what, "no %s rook on %c%d", name, 'a' + rook_file, back + 1);
        return r.fault(what);
      }
      queen_side = rook_file < king_file;
    }
    const int index = castle_index(x, queen_side);
    if (board.castle_rights & (1 << index)) {
      std::snprintf(what, sizeof what, "a second %s right on the %s's side", name,
                    queen_side ? "queen" : "king");
      return r.fault(what);
    }
    board.castle_rights |= 1 << index;
    board.castle_rook[index] = square_at(rook_file, back);
  }
  return r.space_after("castling field");
}

// A square that does not fit the men is dropped later by the set-up.
bool read_en_passant(Reader& r, Board& board) {
  if (r.at() == '-') return ++r.pos, true;
  if (r.at() < 'a' || r.at() > 'h') return r.fault("the en-passant field is '-' or a square");
  const int column = column_parse(r.at());
  ++r.pos;
  const Colour me = board.side_to_move;
  const char rank = me == WHITE ? '6' : '3';
  if (r.at() != rank)
    return r.fault(me == WHITE ? "with White to move the en-passant square is on rank 6"
                               : "with Black to move the en-passant square is on rank 3");
  ++r.pos;
  board.en_passant = square_make(column, row_parse(rank));
  return true;
}

// The order of the calls matters: the reset empties the squares that digits skip, Chess960
// castling looks for men already placed, en passant needs the side to move, and set-up needs
// everything.
bool read_fen(Board& board, Reader& r, bool chess960) {
  board_reset(board);
  board.chess960 = chess960;
  if (!read_placement(r, board)) return false;
  if (r.at() == 'w') {
    board.side_to_move = WHITE;
  } else if (r.at() == 'b') {
    board.side_to_move = BLACK;
  } else {
    return r.fault("the side to move is 'w' or 'b'");
  }
  ++r.pos;
  if (!r.space_after("side to move")) return false;
  if (!(chess960 ? read_castling_960(r, board) : read_castling(r, board))) return false;
  if (!read_en_passant(r, board)) return false;
  // The clock is optional and read leniently; the move number is never read.
  const char* text = r.text + r.pos;
  if (text[0] == ' ' && text[1] >= '0' && text[1] <= '9') {
    int clock = 0;
    // Digits stop counting once the value is above 1024, so it cannot pass 10249 and a long run of
    // digits cannot overflow. "99999" stops at 9999 and is clamped to 1024.
    for (const char* c = text + 1; *c >= '0' && *c <= '9'; ++c)
      if (clock <= HALFMOVE_CLOCK_MAX) clock = clock * 10 + (*c - '0');
    board.halfmove_clock = clock > HALFMOVE_CLOCK_MAX ? HALFMOVE_CLOCK_MAX : clock;
  }
  return board_set_up(board, r.why, r.size);
}

// X-FEN: the letter of the side when the rook is the outermost one there,
// else the rook's file (always the letter in standard chess).
char castle_letter(const Board& board, int index) {
  const char letter = CASTLE_LETTERS[index].letter;
  if (!board.chess960) return letter;
  const Square rook = board.castle_rook[index];
  const Square corner = CASTLE_CORNER[index];
  const int step = corner > rook ? 1 : -1;
  for (Square s = rook; s != corner;) {
    s += step;
    if (board.cells[s] == board.cells[rook])
      return static_cast<char>((index < 2 ? 'A' : 'a') + column_of(rook) - 4);
  }
  return letter;
}

}  // namespace

// A failure leaves one of two messages in why: "bad FEN at character ..." from the Reader, or
// "illegal position: ..." from set-up when the text was readable but the men do not fit.
bool fen_read(Board& board, const char* text, char* why, std::size_t size, bool chess960) {
  // A scratch board, so that a fault never leaves a half-built one.
  Board scratch;
  Reader reader{text, 0, why, size};
  if (!read_fen(scratch, reader, chess960)) return false;
  board_copy(board, scratch);
  return true;
}

void board_from_fen(Board& board, const char* text, bool chess960) {
  char why[200];
  if (!fen_read(board, text, why, sizeof why, chess960)) fatal_error("board_from_fen(): %s\n", why);
}

bool fen_write(const Board& board, char* buffer, std::size_t size) {
  if (size < FEN_BUFFER_SIZE) return false;
  char* out = buffer;
  for (int rank = 7; rank >= 0; --rank) {
    int run = 0;
    for (int file = 0; file < 8; ++file) {
      const Cell code = board.cells[square_at(file, rank)];
      if (code == CELL_EMPTY) {
        ++run;
        continue;
      }
      if (run) *out++ = static_cast<char>('0' + run);
      run = 0;
      *out++ = piece_letter(code.piece());
    }
    if (run) *out++ = static_cast<char>('0' + run);
    if (rank > 0) *out++ = '/';
  }
  *out++ = ' ';
  *out++ = board.side_to_move == WHITE ? 'w' : 'b';
  *out++ = ' ';
  if (!board.castle_rights) *out++ = '-';
  for (int i = 0; i < 4; ++i)
    if (board.castle_rights & CASTLE_LETTERS[i].right) *out++ = castle_letter(board, i);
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
