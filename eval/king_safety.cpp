#include "eval/king_safety.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "board/bitboard.h"
#include "eval/eval.h"
#include "eval/params_dispatch.h"
#include "eval/pawn.h"
#include "eval/pawn_bits.h"
#include "eval/weight.h"

namespace {

// [colour]: king-side and queen-side castle rights.
constexpr int RIGHT_KING_SIDE[2] = {CASTLE_WK, CASTLE_BK};
constexpr int RIGHT_QUEEN_SIDE[2] = {CASTLE_WQ, CASTLE_BQ};

// The squares a knight, bishop, rook or queen (code) on from64 attacks.
inline Bitboard man_attacks(Piece code, Square64 from64, Bitboard occupied) {
  Bitboard attacks = code & KNIGHT_FLAG ? KNIGHT_ATTACKS[from64] : 0;
  if (code & BISHOP_FLAG) attacks |= bishop_attacks(from64, occupied);
  if (code & ROOK_FLAG) attacks |= rook_attacks(from64, occupied);
  return attacks;
}

// Whether a knight, bishop, rook or queen on from reaches a square next to king.
inline bool zone_attacked(const Board& board, Piece code, Square from, Square king) {
  const Bitboard occupied = board.occupied[WHITE] | board.occupied[BLACK];
  return man_attacks(code, to_square64(from), occupied) & KING_ATTACKS[to_square64(king)];
}

// The shelter tables by an 8-bit mask of relative rows (the parameters'
// shelter_*_of_mask): the cover of the lowest own pawn in it and the storm of
// the most advanced enemy pawn (in the enemy's rows). The masks of the
// columns beside the board are 0, so a storm there is the storm of no pawn.
// king_shelter, inlined into the evaluation.
template <const EvalParams& S>
inline int shelter(const Board& board, Square square, Colour me, EvalSet<S> set) {
  const EvalParams& P = set.params();
  const int col = column_of(square);
  const int from_row = RANK_BITS_FROM[relative_row(square, me)];
  const int* own = board.pawn_rank_bits[me];
  const int* theirs = board.pawn_rank_bits[~me];

  const auto& cover = P.shelter_cover_of_mask;
  const auto& storm = P.shelter_storm_of_mask;
  int total = 2 * cover[own[col] & from_row];
  if (col != COLUMN_A) total += cover[own[col - 1] & from_row];
  if (col != COLUMN_H) total += cover[own[col + 1] & from_row];
  if (total == 0) total = P.perfect_cover_penalty;
  return total + storm[theirs[col - 1]] + storm[theirs[col]] + storm[theirs[col + 1]];
}

}  // namespace

bool attacks_king_zone(const Board& board, Piece code, Square from, Square king) {
  return zone_attacked(board, code, from, king);
}

template <const EvalParams& S>
int king_shelter(const Board& board, Square square, Colour me, EvalSet<S> set) {
  return shelter<S>(board, square, me, set);
}

EVAL_PARAMS_INSTANTIATE(int, king_shelter, (const Board&, Square, Colour));

template <const EvalParams& S>
void eval_king_safety(const Board& board, const MaterialInfo& mat, const PawnInfo& pawn,
                      const KingZoneAttacks& zone, int weight, int& opening, EvalSet<S> set) {
  const EvalParams& P = set.params();
  // No king faces a queen and another piece: the term is 0.
  if (!((mat.cflags[WHITE] | mat.cflags[BLACK]) & CF_KING_DANGER)) return;
  int acc[2] = {0, 0};
  for (const Colour me : COLOURS) {
    if (!(mat.cflags[me] & CF_KING_DANGER)) continue;
    const int n = zone.attackers[me];
    acc[me] -= P.king_attack_weight[std::min(n, 15)] * zone.units[me] * P.king_attack_scale / 256;
    const int s = shelter<S>(board, board.piece_list[me][0], me, set);
    int alt = s;
    if (board.castle_rights & RIGHT_KING_SIDE[me])
      alt = std::min(alt, pawn.castle_shelter[me][0] + P.shelter_without_pawns);
    if (board.castle_rights & RIGHT_QUEEN_SIDE[me])
      alt = std::min(alt, pawn.castle_shelter[me][1] + P.shelter_without_pawns);
    acc[me] -= (s + alt) / 2;
  }
  opening += eval_apply_weight(acc[WHITE] - acc[BLACK], weight);
}

EVAL_PARAMS_INSTANTIATE(void, eval_king_safety,
                        (const Board&, const MaterialInfo&, const PawnInfo&, const KingZoneAttacks&,
                         int, int&));
