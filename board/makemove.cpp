#include "board/makemove.h"

#include <initializer_list>

#include "board/bitboard.h"
#include "board/keys.h"

namespace {

inline void toggle_pawn_bit(Board& board, Colour x, Square s) {
  board.pawn_rank_bits[x][column_of(s)] ^= 1 << (relative_row(s, x) - 4);
}

// A man of 12-index k appearing on or leaving square (sign +1 or -1), as the
// n-th of its kind: piece-square sums and the three keys.
inline void toggle_man_terms(Board& board, int k, Square square, bool pawn, int n, int sign) {
  const Square64 s64 = to_square64(square);
  const std::int16_t(&entry)[2] = board.pst->entry[k][s64];
  board.pst_opening += sign * entry[PST_OPENING];
  board.pst_endgame += sign * entry[PST_ENDGAME];
  const std::uint64_t key = RANDOM64[64 * (k ^ 1) + s64];
  board.hash ^= key;
  if (pawn) board.pawn_hash ^= key;
  board.material_hash ^= RANDOM64[16 * k + n];
}

template <bool Update>
inline void remove_man(Board& board, Square square, Piece piece) {
  const Colour x = colour_of(piece);
  const int k = PIECE_TO_12[piece];
  const bool pawn = piece & PAWN_FLAGS;
  Square* list = pawn ? board.pawn_list[x] : board.piece_list[x];
  int& len = pawn ? board.pawn_list_len[x] : board.piece_list_len[x];
  int i = board.list_index[square];
  board.cells[square] = CELL_EMPTY;
  board.list_index[square] = -1;
  board.occupied[x] ^= bit_of(square);
  board.kind_bits[PIECE_ORDER[piece]] ^= bit_of(square);
  for (; i < len - 1; ++i) {
    list[i] = list[i + 1];
    board.list_index[list[i]] = i;
  }
  list[len - 1] = SQUARE_NONE;
  --len;
  if (pawn) toggle_pawn_bit(board, x, square);
  --board.total_men;
  const int n = --board.kind_count[k];
  if constexpr (Update) toggle_man_terms(board, k, square, pawn, n, -1);
}

template <bool Update>
inline void put_man(Board& board, Square square, Piece piece, int index) {
  const Colour x = colour_of(piece);
  const int k = PIECE_TO_12[piece];
  const bool pawn = piece & PAWN_FLAGS;
  Square* list = pawn ? board.pawn_list[x] : board.piece_list[x];
  int& len = pawn ? board.pawn_list_len[x] : board.piece_list_len[x];
  board.cells[square] = piece;
  board.occupied[x] |= bit_of(square);
  board.kind_bits[PIECE_ORDER[piece]] |= bit_of(square);
  list[len + 1] = SQUARE_NONE;
  ++len;
  for (int j = len - 1; j > index; --j) {
    list[j] = list[j - 1];
    board.list_index[list[j]] = j;
  }
  list[index] = square;
  board.list_index[square] = index;
  if (pawn) toggle_pawn_bit(board, x, square);
  ++board.total_men;
  const int n = board.kind_count[k]++;
  if constexpr (Update) toggle_man_terms(board, k, square, pawn, n, +1);
}

// Always inline: the plain move's path, where a call would cost more than
// the shift (the compiler's choice varies with its callers).
template <bool Update>
[[gnu::always_inline]] inline void shift_man(Board& board, Square from, Square to, Piece piece) {
  const int i = board.list_index[from];
  board.cells[from] = CELL_EMPTY;
  board.list_index[from] = -1;
  board.cells[to] = piece;
  board.list_index[to] = i;
  const bool pawn = piece & PAWN_FLAGS;
  const Colour x = colour_of(piece);
  board.occupied[x] ^= bit_of(from) | bit_of(to);
  board.kind_bits[PIECE_ORDER[piece]] ^= bit_of(from) | bit_of(to);
  if (pawn) {
    board.pawn_list[x][i] = to;
    toggle_pawn_bit(board, x, from);
    toggle_pawn_bit(board, x, to);
  } else {
    board.piece_list[x][i] = to;
  }
  if constexpr (Update) {
    const int k = PIECE_TO_12[piece];
    const Square64 f64 = to_square64(from), t64 = to_square64(to);
    const auto& entry = board.pst->entry[k];
    board.pst_opening += entry[t64][PST_OPENING] - entry[f64][PST_OPENING];
    board.pst_endgame += entry[t64][PST_ENDGAME] - entry[f64][PST_ENDGAME];
    const std::uint64_t key = RANDOM64[64 * (k ^ 1) + f64] ^ RANDOM64[64 * (k ^ 1) + t64];
    board.hash ^= key;
    if (pawn) board.pawn_hash ^= key;
  }
}

// The rook of a castling by the king's destination (the c- or g-file).
inline int castle_rook_index(Colour me, Square king_to) {
  return castle_index(me, column_of(king_to) == COLUMN_C);
}
inline Square castle_rook_to(Square king_to) {
  return column_of(king_to) == COLUMN_C ? king_to + 1 : king_to - 1;
}

// Chess960 castling: king and rook lifted together, then put down, as either
// may land where the other stood or stay where it is. Out of line, so that
// the common path of a move stays as it was.
template <bool Update>
[[gnu::noinline]] void castle_shift(Board& board, Colour me, Square king_from, Square king_to,
                                    Square rook_from, Square rook_to) {
  const int rook_index = board.list_index[rook_from];
  const Piece king = piece_make(KING_FLAG, me), rook = piece_make(ROOK_FLAG, me);
  board.cells[king_from] = CELL_EMPTY;
  board.list_index[king_from] = -1;
  board.cells[rook_from] = CELL_EMPTY;
  board.list_index[rook_from] = -1;
  board.cells[king_to] = king;
  board.list_index[king_to] = 0;
  board.piece_list[me][0] = king_to;
  board.cells[rook_to] = rook;
  board.list_index[rook_to] = rook_index;
  board.piece_list[me][rook_index] = rook_to;
  board.occupied[me] &= ~(bit_of(king_from) | bit_of(rook_from));
  board.occupied[me] |= bit_of(king_to) | bit_of(rook_to);
  board.kind_bits[PIECE_ORDER[king]] ^= bit_of(king_from) ^ bit_of(king_to);
  board.kind_bits[PIECE_ORDER[rook]] ^= bit_of(rook_from) ^ bit_of(rook_to);
  if constexpr (Update) {
    // Sums and keys as for two plain moves (made one after the other).
    for (const Piece man : {king, rook}) {
      const Square from = man == king ? king_from : rook_from;
      const Square to = man == king ? king_to : rook_to;
      toggle_man_terms(board, PIECE_TO_12[man], from, false, 0, -1);
      toggle_man_terms(board, PIECE_TO_12[man], to, false, 0, +1);
    }
  }
}

// Castling by the king's move; in standard chess king and rook move one
// after the other.
template <bool Update>
inline void castle_move(Board& board, Colour me, Square king_from, Square king_to) {
  const Square rook_home = board.castle_rook[castle_rook_index(me, king_to)];
  const Square rook_castled = castle_rook_to(king_to);
  const Piece king = piece_make(KING_FLAG, me), rook = piece_make(ROOK_FLAG, me);
  if constexpr (Update) {
    if (board.chess960)
      return castle_shift<true>(board, me, king_from, king_to, rook_home, rook_castled);
    shift_man<true>(board, king_from, king_to, king);
    shift_man<true>(board, rook_home, rook_castled, rook);
  } else {
    if (board.chess960)
      return castle_shift<false>(board, me, king_to, king_from, rook_castled, rook_home);
    shift_man<false>(board, rook_castled, rook_home, rook);
    shift_man<false>(board, king_to, king_from, king);
  }
}

}  // namespace

void play_move(Board& board, Move move, UndoRecord& record) {
  record.captured = false;
  record.side_to_move = board.side_to_move;
  record.castle_rights = board.castle_rights;
  record.en_passant = board.en_passant;
  record.halfmove_clock = board.halfmove_clock;
  record.last_capture_to = board.last_capture_to;
  record.pst_opening = board.pst_opening;
  record.pst_endgame = board.pst_endgame;
  record.hash = board.hash;
  record.pawn_hash = board.pawn_hash;
  record.material_hash = board.material_hash;

  const Square from = move.from();
  const Square to = move.to();
  const MoveKind kind = move.kind();
  const Piece piece = board.cells[from].piece();
  const Colour me = board.side_to_move;
  const Colour opp = ~me;

  board.side_to_move = opp;
  board.hash ^= RANDOM64[RANDOM_SIDE];

  const int rights = board.castle_rights & board.castle_mask[to] & board.castle_mask[from];
  board.hash ^= board.castle_keys[board.castle_rights ^ rights];
  board.castle_rights = rights;

  if (board.en_passant) {
    board.hash ^= key_of_en_passant(board.en_passant);
    board.en_passant = SQUARE_NONE;
  }

  const bool pawn = piece & PAWN_FLAGS;
  if (pawn && (to - from == 32 || from - to == 32)) {
    const int enemy_pawn = PAWN_OF[opp];
    if (board.cells[to - 1] == enemy_pawn || board.cells[to + 1] == enemy_pawn) {
      board.en_passant = Square((from + to) / 2);
      board.hash ^= key_of_en_passant(to);
    }
  }

  board.halfmove_clock = pawn ? 0 : board.halfmove_clock + 1;
  board.last_capture_to = SQUARE_NONE;

  // Only an enemy man is taken: a Chess960 castling may put the king on its
  // own rook's square.
  const Square capture_square = kind == MOVE_EN_PASSANT ? en_passant_pawn_square(to) : to;
  const Piece victim = board.cells[capture_square].piece();
  if (victim & (opp + 1)) {
    record.captured = true;
    record.capture_square = capture_square;
    record.captured_piece = victim;
    record.captured_index = board.list_index[capture_square];
    remove_man<true>(board, capture_square, victim);
    board.last_capture_to = to;
    board.halfmove_clock = 0;
  }

  if (kind == MOVE_PROMOTE) {
    record.pawn_index = board.list_index[from];
    remove_man<true>(board, from, piece);
    const Piece promoted = move_promotion_piece(move);
    const Square* list = board.piece_list[me];
    int index = board.piece_list_len[me];
    while (board.cells[list[index - 1]] < promoted) --index;
    put_man<true>(board, to, promoted, index);
    board.last_capture_to = to;
  } else if (kind == MOVE_CASTLE) {
    castle_move<true>(board, me, from, to);
  } else {
    shift_man<true>(board, from, to, piece);
  }
}

void take_back_move(Board& board, Move move, const UndoRecord& record) {
  const Square from = move.from();
  const Square to = move.to();
  const MoveKind kind = move.kind();
  const Piece piece = board.cells[to].piece();
  const Colour me = record.side_to_move;

  if (kind == MOVE_CASTLE) {
    castle_move<false>(board, me, from, to);
  } else if (kind == MOVE_PROMOTE) {
    remove_man<false>(board, to, piece);
    put_man<false>(board, from, PAWN_OF[me], record.pawn_index);
  } else {
    shift_man<false>(board, to, from, piece);
  }
  if (record.captured)
    put_man<false>(board, record.capture_square, record.captured_piece, record.captured_index);

  board.side_to_move = record.side_to_move;
  board.castle_rights = record.castle_rights;
  board.en_passant = record.en_passant;
  board.halfmove_clock = record.halfmove_clock;
  board.last_capture_to = record.last_capture_to;
  board.pst_opening = record.pst_opening;
  board.pst_endgame = record.pst_endgame;
  board.hash = record.hash;
  board.pawn_hash = record.pawn_hash;
  board.material_hash = record.material_hash;
}

void play_null(Board& board, UndoRecord& record) {
  record.side_to_move = board.side_to_move;
  record.en_passant = board.en_passant;
  record.halfmove_clock = board.halfmove_clock;
  record.last_capture_to = board.last_capture_to;
  record.hash = board.hash;
  board.side_to_move = ~board.side_to_move;
  board.hash ^= RANDOM64[RANDOM_SIDE];
  if (board.en_passant) {
    board.hash ^= key_of_en_passant(board.en_passant);
    board.en_passant = SQUARE_NONE;
  }
  board.halfmove_clock = 0;
  board.last_capture_to = SQUARE_NONE;
}

void take_back_null(Board& board, const UndoRecord& record) {
  board.side_to_move = record.side_to_move;
  board.en_passant = record.en_passant;
  board.halfmove_clock = record.halfmove_clock;
  board.last_capture_to = record.last_capture_to;
  board.hash = record.hash;
}
