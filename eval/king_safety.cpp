#include "eval/king_safety.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "board/bitboard.h"
#include "eval/eval.h"
#include "eval/pawn.h"
#include "eval/pawn_bits.h"
#include "eval/weight.h"

const int KING_ATTACK_WEIGHT[16] = {0,   0,   128, 192, 224, 240, 248, 252,
                                    254, 255, 256, 256, 256, 256, 256, 256};

namespace {

constexpr int ATTACK_SCALE = 20;
constexpr int PERFECT_COVER_PENALTY = 11;  // a king never counts as fully safe

constexpr int COLUMN_A = 4, COLUMN_H = 11;
// By the enemy pawn's relative row: its fourth, fifth and sixth ranks.
constexpr int STORM[16] = {0, 0, 0, 0, 0, 0, 0, 10, 30, 60, 0, 0, 0, 0, 0, 0};

// [colour]: king-side and queen-side castle rights.
constexpr int RIGHT_KING_SIDE[2] = {CASTLE_WK, CASTLE_BK};
constexpr int RIGHT_QUEEN_SIDE[2] = {CASTLE_WQ, CASTLE_BQ};

// The squares a knight, bishop, rook or queen (code) on from64 attacks.
inline Bitboard man_attacks(Piece code, int from64, Bitboard occupied) {
  Bitboard attacks = code & KNIGHT_FLAG ? KNIGHT_ATTACKS[from64] : 0;
  if (code & BISHOP_FLAG) attacks |= bishop_attacks(from64, occupied);
  if (code & ROOK_FLAG) attacks |= rook_attacks(from64, occupied);
  return attacks;
}

// Whether a knight, bishop, rook or queen on from reaches a square next to king.
inline bool zone_attacked(const Board& board, Piece code, Square from, Square king) {
  const Bitboard occupied = board.occupied[WHITE] | board.occupied[BLACK];
  return man_attacks(code, SQUARE_TO_64[from], occupied) & KING_ATTACKS[SQUARE_TO_64[king]];
}

// By an 8-bit mask of relative rows: the cover of the lowest own pawn in it
// (36 - (11 - row)^2, 36 for none) and the storm of the most advanced enemy
// pawn (in the enemy's rows). The masks of the columns beside the board are 0,
// so a storm there is 0 by itself.
struct ShelterTables {
  std::uint8_t cover[256];
  std::uint8_t storm[256];
};

constexpr ShelterTables make_shelter_tables() {
  ShelterTables t{};
  for (int m = 0; m < 256; ++m) {
    int lowest = 11, highest = 4;
    for (int i = 11; i >= 4; --i)
      if (m & 1 << (i - 4)) lowest = i;
    for (int i = 4; i <= 11; ++i)
      if (m & 1 << (i - 4)) highest = i;
    t.cover[m] = static_cast<std::uint8_t>(36 - (11 - lowest) * (11 - lowest));
    t.storm[m] = static_cast<std::uint8_t>(STORM[highest]);
  }
  return t;
}

constexpr ShelterTables SHELTER = make_shelter_tables();
static_assert(4 * SHELTER.cover[0] + 3 * SHELTER.storm[0] == SHELTER_WITHOUT_PAWNS);

// king_shelter, inlined into the evaluation.
inline int shelter(const Board& board, Square square, Colour me) {
  const int col = file_of(square);
  const int from_row = RANK_BITS_FROM[relative_rank(square, me)];
  const int* own = board.pawn_rank_bits[me];
  const int* theirs = board.pawn_rank_bits[me ^ 1];

  int total = 2 * SHELTER.cover[own[col] & from_row];
  if (col != COLUMN_A) total += SHELTER.cover[own[col - 1] & from_row];
  if (col != COLUMN_H) total += SHELTER.cover[own[col + 1] & from_row];
  if (total == 0) total = PERFECT_COVER_PENALTY;
  return total + SHELTER.storm[theirs[col - 1]] + SHELTER.storm[theirs[col]] +
         SHELTER.storm[theirs[col + 1]];
}

}  // namespace

bool attacks_king_zone(const Board& board, Piece code, Square from, Square king) {
  return zone_attacked(board, code, from, king);
}

int king_shelter(const Board& board, Square square, Colour me) {
  return shelter(board, square, me);
}

void eval_king_safety(const Board& board, const MaterialInfo& mat, const PawnInfo& pawn,
                      const KingZoneAttacks& zone, int& opening) {
  // No king faces a queen and another piece: the term is 0.
  if (!((mat.cflags[WHITE] | mat.cflags[BLACK]) & CF_KING_DANGER)) return;
  int acc[2] = {0, 0};
  for (Colour me = WHITE; me <= BLACK; ++me) {
    if (!(mat.cflags[me] & CF_KING_DANGER)) continue;
    const int n = zone.attackers[me];
    acc[me] -= KING_ATTACK_WEIGHT[std::min(n, 15)] * zone.units[me] * ATTACK_SCALE / 256;
    const int s = shelter(board, board.piece_list[me][0], me);
    int alt = s;
    if (board.castle_rights & RIGHT_KING_SIDE[me])
      alt = std::min(alt, pawn.castle_shelter[me][0] + SHELTER_WITHOUT_PAWNS);
    if (board.castle_rights & RIGHT_QUEEN_SIDE[me])
      alt = std::min(alt, pawn.castle_shelter[me][1] + SHELTER_WITHOUT_PAWNS);
    acc[me] -= (s + alt) / 2;
  }
  opening += eval_apply_weight(acc[WHITE] - acc[BLACK], eval_king_weight);
}
