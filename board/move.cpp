#include "board/move.h"

#include <initializer_list>

#include "board/geometry.h"

Piece move_promotion_piece(Move move) {
  const int colour_bit = row_of(move.to()) == ROW_8 ? WHITE_BIT : BLACK_BIT;
  return Piece(PROMOTE_KIND[move.promotion_index()] | colour_bit);
}

// A Chess960 castling may end with the king on its own rook's square: that
// takes nothing.
bool move_captures(Move move, const Board& board) {
  const MoveKind kind = move.kind();
  return kind == MOVE_EN_PASSANT || (board.cells[move.to()] != CELL_EMPTY && kind != MOVE_CASTLE);
}

bool move_underpromotes(Move move) {
  return move.kind() == MOVE_PROMOTE && move.promotion_index() != 3;
}

bool move_is_noisy(Move move, const Board& board) {
  return move.promotes_or_takes_en_passant() ||
         (board.cells[move.to()] != CELL_EMPTY && move.kind() != MOVE_CASTLE);
}

Piece move_captured_piece(Move move, const Board& board) {
  const MoveKind kind = move.kind();
  if (kind == MOVE_EN_PASSANT) return PAWN_OF[~colour_of(board.cells[move.from()].piece())];
  return kind == MOVE_CASTLE ? PIECE_NONE : board.cells[move.to()].piece();
}

bool move_to_text(Move move, char* buffer, std::size_t size) {
  if (size < MOVE_TEXT_SIZE) return false;
  if (move == MOVE_NULL) {
    buffer[0] = 'n', buffer[1] = 'u', buffer[2] = 'l', buffer[3] = 'l', buffer[4] = '\0';
    return true;
  }
  square_name(move.from(), buffer, 3);
  square_name(move.to(), buffer + 2, 3);
  if (move.kind() == MOVE_PROMOTE) {
    buffer[4] = "nbrq"[move.promotion_index()];
    buffer[5] = '\0';
  }
  return true;
}

namespace {

// The rook square of a Chess960 castling given by the king's destination.
Square castle_rook_of(Move move, const Board& board) {
  const Square to = move.to();
  return board
      .castle_rook[castle_index(row_of(to) == ROW_1 ? WHITE : BLACK, column_of(to) == COLUMN_C)];
}

}  // namespace

bool move_to_text(Move move, const Board& board, char* buffer, std::size_t size) {
  if (!board.chess960 || move.kind() != MOVE_CASTLE || !castle_rook_of(move, board))
    return move_to_text(move, buffer, size);
  if (size < MOVE_TEXT_SIZE) return false;
  square_name(move.from(), buffer, 3);
  square_name(castle_rook_of(move, board), buffer + 2, 3);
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
  const Piece piece = board.cells[from].piece();
  if ((piece & PAWN_FLAGS) && to == board.en_passant) {
    bits |= MOVE_EN_PASSANT_BITS;
  } else if (board.chess960) {
    // The king takes its own rook; a king's step of two is a plain move.
    if ((piece & KING_FLAG) && board.cells[to] == (ROOK_FLAG | (piece & 3)) && bits == 0) {
      const Colour me = colour_of(piece);
      for (const bool queen_side : {false, true}) {
        const int index = castle_index(me, queen_side);
        if (board.castle_rook[index] != to || !(board.castle_rights & (1 << index))) continue;
        const Square back = square_at(0, me == WHITE ? 0 : 7);
        return Move::make(from, back + (queen_side ? 2 : 6), MOVE_CASTLE_BITS);
      }
    }
  } else if ((piece & KING_FLAG) && (to - from == 2 || to - from == -2)) {
    bits |= MOVE_CASTLE_BITS;
  }
  return Move::make(from, to, bits);
}
