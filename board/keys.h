// Position keys: hash (whole position, also the book key), pawn_hash and
// material_hash, all XOR sums of RANDOM64 entries so moves update them by XOR.
#pragma once

#include <cstdint>

#include "board/board.h"

inline constexpr int RANDOM64_SIZE = 781;
inline constexpr int RANDOM_CASTLE = 768;
inline constexpr int RANDOM_EN_PASSANT = 772;
inline constexpr int RANDOM_SIDE = 780;

// The random table of the published opening-book key standard.
extern const std::uint64_t RANDOM64[RANDOM64_SIZE];
extern std::uint64_t CASTLE_KEYS[16];

std::uint64_t key_of_piece(Piece code, Square square);
std::uint64_t key_of_castling(int rights);
// One right (castle_rook index) by its rook's square: a corner rook (or none)
// has the book standard's entry, a Chess960 rook elsewhere a key of its own.
std::uint64_t key_of_castle_right(int index, Square rook);
std::uint64_t key_of_en_passant(Square square);
std::uint64_t key_of_side(Colour colour);
std::uint64_t key_of_kind_count(int index12, int count);
std::uint64_t key_of_position(const Board& board);
std::uint64_t key_of_pawns(const Board& board);
std::uint64_t key_of_material(const Board& board);
void castling_keys_init();
