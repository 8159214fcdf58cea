#include "eval/king_safety.h"

#include <algorithm>

#include "board/attacks.h"
#include "board/geometry.h"
#include "eval/eval.h"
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

// [colour]: king-side and queen-side castle squares and rights.
constexpr Square CASTLE_KING_SIDE[2] = {square_at(6, 0), square_at(6, 7)};
constexpr Square CASTLE_QUEEN_SIDE[2] = {square_at(1, 0), square_at(1, 7)};
constexpr int RIGHT_KING_SIDE[2] = {CASTLE_WK, CASTLE_BK};
constexpr int RIGHT_QUEEN_SIDE[2] = {CASTLE_WQ, CASTLE_BQ};

}  // namespace

bool attacks_king_zone(const Board& board, Piece code, Square from, Square king) {
  for (const int* step = KING_STEPS; *step; ++step) {
    const Square t = king + *step;
    if (t == from || !square_is_on_board(t) || !(code & delta_mask(t - from))) continue;
    if (!(code & SLIDER_FLAGS) || path_is_clear(board, from, t)) return true;
  }
  return false;
}

int king_shelter(const Board& board, Square square, Colour me) {
  const int col = file_of(square), r = relative_rank(square, me);
  const int* own = board.pawn_rank_bits[me];
  const int* theirs = board.pawn_rank_bits[me ^ 1];
  auto cover = [&](int x) {
    const int b = BITS_LOWEST[own[x] & RANK_BITS_FROM[r]];
    return 36 - (11 - b) * (11 - b);
  };
  auto storm = [&](int x) { return STORM[BITS_HIGHEST[theirs[x]]]; };

  int total = 2 * cover(col);
  if (col != COLUMN_A) total += cover(col - 1);
  if (col != COLUMN_H) total += cover(col + 1);
  if (total == 0) total = PERFECT_COVER_PENALTY;

  total += storm(col);
  if (col != COLUMN_A) total += storm(col - 1);
  if (col != COLUMN_H) total += storm(col + 1);
  return total;
}

void eval_king_safety(const Board& board, const MaterialInfo& mat, int& opening) {
  int acc[2] = {0, 0};
  for (Colour me = WHITE; me <= BLACK; ++me) {
    if (!(mat.cflags[me] & CF_KING_DANGER)) continue;
    const Square king = board.piece_list[me][0];
    int n = 0, units = 0;
    for (const int* p = board.piece_list[me ^ 1] + 1; *p; ++p) {
      const Piece code = board.cells[*p];
      if (attacks_king_zone(board, code, *p, king)) {
        ++n;
        units += KING_ATTACK_UNIT[code];
      }
    }
    acc[me] -= KING_ATTACK_WEIGHT[std::min(n, 15)] * units * ATTACK_SCALE / 256;
  }
  for (Colour me = WHITE; me <= BLACK; ++me) {
    if (!(mat.cflags[me] & CF_KING_DANGER)) continue;
    const int s = king_shelter(board, board.piece_list[me][0], me);
    int alt = s;
    if (board.castle_rights & RIGHT_KING_SIDE[me])
      alt = std::min(alt, king_shelter(board, CASTLE_KING_SIDE[me], me));
    if (board.castle_rights & RIGHT_QUEEN_SIDE[me])
      alt = std::min(alt, king_shelter(board, CASTLE_QUEEN_SIDE[me], me));
    acc[me] -= (s + alt) / 2;
  }
  opening += eval_apply_weight(acc[WHITE] - acc[BLACK], eval_king_weight);
}
