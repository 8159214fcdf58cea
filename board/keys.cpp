#include "board/keys.h"

std::uint64_t CASTLE_KEYS[16];

// The book standard orders its kinds black before white: 12-index XOR 1.
std::uint64_t key_of_piece(Piece code, Square square) {
  return RANDOM64[64 * (PIECE_TO_12[code] ^ 1) + to_square64(square)];
}

// Rights 5 has bits 0 and 2 set, so entries 768 and 770 are combined; no rights give 0.
std::uint64_t key_of_castling(int rights) {
  std::uint64_t key = 0;
  for (int i = 0; i < 4; ++i)
    if (rights & (1 << i)) key ^= RANDOM64[RANDOM_CASTLE + i];
  return key;
}

namespace {

// Chess960 rights by rook file a..h; the corner files use the book's entries.
constexpr std::uint64_t CASTLE_FILE_KEYS[4][8] = {
    {0x8D26015663655B6FULL, 0xE7662D7E2C73B9CAULL, 0x0B7879E1E3A2A932ULL, 0xEA9993144AAD683DULL,
     0xC614BD9BD8379584ULL, 0x86A98CEED27C11CCULL, 0x612FDADBB731D917ULL, 0},
    {0, 0xF6909893F4D20113ULL, 0xF6FDA4FA8F36F3AEULL, 0x596BFA8A4FC2AB16ULL, 0xDCFF799D9BE68089ULL,
     0xB3FC74B610EB0B49ULL, 0x2AF53073406B561EULL, 0xE1C954B53AE6F18DULL},
    {0x344C8C1A42BFD29FULL, 0xBDD96F0B63B07675ULL, 0xEE1F6E327B4B4DF5ULL, 0xA13E3E65353E80ACULL,
     0xE74D9F70E594465DULL, 0x346E4EB82749A433ULL, 0x982C955B254C4742ULL, 0},
    {0, 0x7FA37179C5E243C8ULL, 0x91F331434E7756E7ULL, 0x02BBE98DCF7A28ADULL, 0x053078508D21D2D0ULL,
     0x2B40BD3D1C231CE6ULL, 0xB9834E77378F6158ULL, 0x9F17435840CC0B12ULL},
};

}  // namespace

std::uint64_t key_of_castle_right(int index, Square rook) {
  const int file = column_of(rook) - 4;
  const int corner = index & 1 ? 0 : 7;
  if (rook == SQUARE_NONE || file == corner) return RANDOM64[RANDOM_CASTLE + index];
  return CASTLE_FILE_KEYS[index][file];
}

std::uint64_t key_of_en_passant(Square square) {
  return RANDOM64[RANDOM_EN_PASSANT + column_of(square) - 4];
}

std::uint64_t key_of_side(Colour colour) { return colour == WHITE ? RANDOM64[RANDOM_SIDE] : 0; }

// The material key uses the 12-index directly, not the book's order.
std::uint64_t key_of_kind_count(int index12, int count) {
  std::uint64_t key = 0;
  // Two men of index 3 use entries 48 and 49, so a third just adds entry 50.
  for (int i = 0; i < count; ++i) key ^= RANDOM64[16 * index12 + i];
  return key;
}

std::uint64_t key_of_pawns(const Board& board) {
  std::uint64_t key = 0;
  for (int x = 0; x < 2; ++x)
    for (int i = 0; i < board.pawn_list_len[x]; ++i) {
      Square s = board.pawn_list[x][i];
      key ^= key_of_piece(board.cells[s].piece(), s);
    }
  return key;
}

std::uint64_t key_of_position(const Board& board) {
  std::uint64_t key = key_of_pawns(board);
  for (int x = 0; x < 2; ++x)
    for (int i = 0; i < board.piece_list_len[x]; ++i) {
      Square s = board.piece_list[x][i];
      key ^= key_of_piece(board.cells[s].piece(), s);
    }
  for (int i = 0; i < 4; ++i)
    if (board.castle_rights & (1 << i)) key ^= key_of_castle_right(i, board.castle_rook[i]);
  if (board.en_passant) key ^= key_of_en_passant(board.en_passant);
  return key ^ key_of_side(board.side_to_move);
}

std::uint64_t key_of_material(const Board& board) {
  std::uint64_t key = 0;
  for (int k = 0; k < 12; ++k) key ^= key_of_kind_count(k, board.kind_count[k]);
  return key;
}

void castling_keys_init() {
  // One lookup also serves a change: the entry for old ^ new rights turns one key into the other.
  for (int r = 0; r < 16; ++r) CASTLE_KEYS[r] = key_of_castling(r);
}
