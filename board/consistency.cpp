#include "board/consistency.h"

#include <cstdarg>
#include <cstdio>

#include "board/bitboard.h"
#include "board/keys.h"

namespace {

// Writes the message if there is a buffer and returns false either way, so each check can report
// and leave in one statement.
bool fault(char* why, std::size_t size, const char* format, ...) {
  if (why && size) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(why, size, format, args);
    va_end(args);
  }
  return false;
}

}  // namespace

bool board_is_consistent(const Board& b, char* why, std::size_t size) {
  if (b.side_to_move != WHITE && b.side_to_move != BLACK)
    return fault(why, size, "side_to_move %d", b.side_to_move);
  for (Square s = SQUARE_NONE; s < 256; ++s) {
    const int code = b.cells[s];
    if (!square_is_on_board(s)) {
      if (code != CELL_EDGE) return fault(why, size, "cell %d off the board holds %d", s, code);
      if (b.list_index[s] != -1) return fault(why, size, "list_index of edge cell %d", s);
    } else if (code == CELL_EMPTY) {
      if (b.list_index[s] != -1) return fault(why, size, "list_index of empty square %d", s);
    } else if (!piece_is_valid(code)) {
      return fault(why, size, "invalid code %d on square %d", code, s);
    }
  }

  int kinds[12] = {};
  int men = 0;
  for (const Colour x : COLOURS) {
    const int n = b.piece_list_len[x];
    const int m = b.pawn_list_len[x];
    if (n < 1 || n > 16 || m < 0 || m > 8 || n + m > 16)
      return fault(why, size, "list lengths %d/%d of colour %d", n, m, x);
    if (b.piece_list[x][n] != 0 || b.pawn_list[x][m] != 0)
      return fault(why, size, "list terminators of colour %d", x);
    int previous_order = 6;
    for (int i = 0; i < n; ++i) {
      const Square s = b.piece_list[x][i];
      const int code = b.cells[s];
      if (!square_is_on_board(s) || !piece_is_valid(code) || colour_of(Piece(code)) != x ||
          (code & PAWN_FLAGS))
        return fault(why, size, "piece_list[%d][%d] = %d holds %d", x, i, s, code);
      if (b.list_index[s] != i) return fault(why, size, "list_index of square %d", s);
      const int order = PIECE_ORDER[code];
      if ((i == 0) != (order == 5)) return fault(why, size, "king not first for colour %d", x);
      if (order > previous_order) return fault(why, size, "piece_list[%d] out of order", x);
      previous_order = order;
      ++kinds[PIECE_TO_12[code]];
    }
    int bits[16] = {};
    for (int i = 0; i < m; ++i) {
      const Square s = b.pawn_list[x][i];
      if (!square_is_on_board(s) || b.cells[s] != PAWN_OF[x] || SQUARE_IS_PROMOTE[s])
        return fault(why, size, "pawn_list[%d][%d] = %d", x, i, s);
      if (b.list_index[s] != i) return fault(why, size, "list_index of pawn square %d", s);
      bits[column_of(s)] |= 1 << (relative_row(s, x) - 4);
      ++kinds[x];
    }
    for (int c = 0; c < 16; ++c)
      if (bits[c] != b.pawn_rank_bits[x][c])
        return fault(why, size, "pawn_rank_bits[%d][%d] = %d, expected %d", x, c,
                     b.pawn_rank_bits[x][c], bits[c]);
    men += n + m;
    Bitboard bits_of_men = 0;
    for (int i = 0; i < n; ++i) bits_of_men |= bit_of(b.piece_list[x][i]);
    for (int i = 0; i < m; ++i) bits_of_men |= bit_of(b.pawn_list[x][i]);
    if (b.occupied[x] != bits_of_men)
      return fault(why, size, "occupied[%d] differs from the lists", x);
  }
  // Every man on the board is in a list: the lists account for all occupied cells.
  int occupied = 0;
  for (const Square s : SQUARES) occupied += b.cells[s] != CELL_EMPTY;
  if (occupied != men) return fault(why, size, "%d men on the board, %d listed", occupied, men);
  Bitboard bits_of_kind[6] = {};
  for (const Square s : SQUARES)
    if (PIECE_ORDER[b.cells[s]] >= 0) bits_of_kind[PIECE_ORDER[b.cells[s]]] |= bit_of(s);
  for (int k = 0; k < 6; ++k)
    if (b.kind_bits[k] != bits_of_kind[k])
      return fault(why, size, "kind_bits[%d] differs from the cells", k);
  if (b.total_men != men) return fault(why, size, "total_men %d, expected %d", b.total_men, men);
  for (int k = 0; k < 12; ++k)
    if (kinds[k] != b.kind_count[k])
      return fault(why, size, "kind_count[%d] = %d, expected %d", k, b.kind_count[k], kinds[k]);

  if (b.castle_rights < 0 || b.castle_rights > 15)
    return fault(why, size, "castle_rights %d", b.castle_rights);
  for (int i = 0; i < 4; ++i) {
    if (!(b.castle_rights & (1 << i))) continue;
    const Colour x = castle_colour(i);
    const Square rook = b.castle_rook[i], king = b.piece_list[x][0];
    const int back_row = x == WHITE ? ROW_1 : ROW_8;
    if (!square_is_on_board(rook) || b.cells[rook] != (ROOK_FLAG | (x + 1)) ||
        row_of(king) != back_row || (i & 1 ? rook > king : rook < king))
      return fault(why, size, "castling right %d without its king and rook", i);
  }
  if (b.en_passant) {
    const Colour me = b.side_to_move;
    const Square ep = b.en_passant;
    const bool row_ok = relative_row(ep, me) == RELATIVE_ROW_6;
    const Square behind = en_passant_pawn_square(ep);
    if (!square_is_on_board(ep) || !row_ok || b.cells[ep] != CELL_EMPTY ||
        b.cells[behind] != PAWN_OF[~me] ||
        (b.cells[behind - 1] != PAWN_OF[me] && b.cells[behind + 1] != PAWN_OF[me]))
      return fault(why, size, "en_passant %d does not fit the men", ep);
  }
  if (b.halfmove_clock < 0) return fault(why, size, "halfmove_clock %d", b.halfmove_clock);

  if (b.pst_opening != board_opening_sum(b))
    return fault(why, size, "pst_opening %d, expected %d", b.pst_opening, board_opening_sum(b));
  if (b.pst_endgame != board_endgame_sum(b))
    return fault(why, size, "pst_endgame %d, expected %d", b.pst_endgame, board_endgame_sum(b));
  if (b.hash != key_of_position(b)) return fault(why, size, "hash differs from recomputed key");
  if (b.pawn_hash != key_of_pawns(b)) return fault(why, size, "pawn_hash differs");
  if (b.material_hash != key_of_material(b)) return fault(why, size, "material_hash differs");
  return true;
}
