#include "board/move.h"

#include "board/geometry.h"

Piece move_promotion_piece(Move move) {
  const int colour_bit = rank_of(move_to(move)) == 11 ? WHITE_BIT : BLACK_BIT;
  return PROMOTE_KIND[(move >> 12) & 3] | colour_bit;
}

bool move_captures(Move move, const Board& board) {
  return move_kind(move) == MOVE_EN_PASSANT || board.cells[move_to(move)] != CELL_EMPTY;
}

bool move_underpromotes(Move move) {
  return move_kind(move) == MOVE_PROMOTE && ((move >> 12) & 3) != 3;
}

bool move_is_noisy(Move move, const Board& board) {
  return (move & 0x8000) || board.cells[move_to(move)] != CELL_EMPTY;
}

Piece move_captured_piece(Move move, const Board& board) {
  if (move_kind(move) == MOVE_EN_PASSANT) return board.cells[move_from(move)] ^ 15;
  return board.cells[move_to(move)];
}

bool move_to_text(Move move, char* buffer, std::size_t size) {
  if (size < MOVE_TEXT_SIZE) return false;
  if (move == MOVE_NULL) {
    buffer[0] = 'n', buffer[1] = 'u', buffer[2] = 'l', buffer[3] = 'l', buffer[4] = '\0';
    return true;
  }
  square_name(move_from(move), buffer, 3);
  square_name(move_to(move), buffer + 2, 3);
  if (move_kind(move) == MOVE_PROMOTE) {
    buffer[4] = "nbrq"[(move >> 12) & 3];
    buffer[5] = '\0';
  }
  return true;
}

Move move_parse(const char* text, const Board& board) {
  const char from_text[3] = {text[0], text[0] ? text[1] : '\0', '\0'};
  if (!from_text[0] || !from_text[1]) return MOVE_NONE;
  const char to_text[3] = {text[2], text[2] ? text[3] : '\0', '\0'};
  const Square from = square_parse(from_text);
  const Square to = square_parse(to_text);
  if (!from || !to) return MOVE_NONE;
  int bits = 0;
  switch (text[4]) {
    case '\0':
      break;
    case 'n':
      bits = PROMOTE_KNIGHT_BITS;
      break;
    case 'b':
      bits = PROMOTE_BISHOP_BITS;
      break;
    case 'r':
      bits = PROMOTE_ROOK_BITS;
      break;
    case 'q':
      bits = PROMOTE_QUEEN_BITS;
      break;
    default:
      return MOVE_NONE;
  }
  const int piece = board.cells[from];
  if ((piece & PAWN_FLAGS) && to == board.en_passant) {
    bits |= MOVE_EN_PASSANT_BITS;
  } else if ((piece & KING_FLAG) && (to - from == 2 || to - from == -2)) {
    bits |= MOVE_CASTLE_BITS;
  }
  return move_make(from, to, bits);
}
