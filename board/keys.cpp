#include "board/keys.h"

std::uint64_t CASTLE_KEYS[16];

// The book standard orders its kinds black before white: 12-index XOR 1.
std::uint64_t key_of_piece(Piece code, Square square) {
  return RANDOM64[64 * (PIECE_TO_12[code] ^ 1) + SQUARE_TO_64[square]];
}

std::uint64_t key_of_castling(int rights) {
  std::uint64_t key = 0;
  for (int i = 0; i < 4; ++i)
    if (rights & (1 << i)) key ^= RANDOM64[RANDOM_CASTLE + i];
  return key;
}

std::uint64_t key_of_en_passant(Square square) {
  return RANDOM64[RANDOM_EN_PASSANT + file_of(square) - 4];
}

std::uint64_t key_of_side(Colour colour) { return colour == WHITE ? RANDOM64[RANDOM_SIDE] : 0; }

// The material key uses the 12-index directly, not the book's order.
std::uint64_t key_of_kind_count(int index12, int count) {
  std::uint64_t key = 0;
  for (int i = 0; i < count; ++i) key ^= RANDOM64[16 * index12 + i];
  return key;
}

std::uint64_t key_of_pawns(const Board& board) {
  std::uint64_t key = 0;
  for (int x = 0; x < 2; ++x)
    for (int i = 0; i < board.pawn_list_len[x]; ++i) {
      Square s = board.pawn_list[x][i];
      key ^= key_of_piece(board.cells[s], s);
    }
  return key;
}

std::uint64_t key_of_position(const Board& board) {
  std::uint64_t key = key_of_pawns(board);
  for (int x = 0; x < 2; ++x)
    for (int i = 0; i < board.piece_list_len[x]; ++i) {
      Square s = board.piece_list[x][i];
      key ^= key_of_piece(board.cells[s], s);
    }
  key ^= key_of_castling(board.castle_rights);
  if (board.en_passant) key ^= key_of_en_passant(board.en_passant);
  return key ^ key_of_side(board.side_to_move);
}

std::uint64_t key_of_material(const Board& board) {
  std::uint64_t key = 0;
  for (int k = 0; k < 12; ++k) key ^= key_of_kind_count(k, board.kind_count[k]);
  return key;
}

void castling_keys_init() {
  for (int r = 0; r < 16; ++r) CASTLE_KEYS[r] = key_of_castling(r);
}
