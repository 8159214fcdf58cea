#include "eval/king_safety.h"

#include <algorithm>
#include <bit>
#include <cstdint>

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

namespace {

// Row and column differences of a delta between two playing squares.
constexpr int delta_rows(int d) { return (d + 119) / 16 - 7; }
constexpr int delta_columns(int d) { return (d + 119) % 16 - 7; }

// Kind flags (code >> 4: knight 1, bishop 2, rook 4) that move along delta d.
constexpr int delta_kinds(int d) {
  if (d == 0 || d < -119 || d > 119) return 0;
  const int r = delta_rows(d) < 0 ? -delta_rows(d) : delta_rows(d);
  const int c = delta_columns(d) < 0 ? -delta_columns(d) : delta_columns(d);
  if ((r == 1 && c == 2) || (r == 2 && c == 1)) return 1;
  if (r == c) return 2;
  if (r == 0 || c == 0) return 4;
  return 0;
}

// For the kind bits of a man (code >> 4 & 7) and the delta king - from, the
// bits j of the king steps whose square king + KING_STEPS[j] the man can move
// to on an open board; and for each king square, the bits of the steps that
// stay on the board. Their AND leaves only the squares a slider's path can
// still block.
struct ZoneTables {
  std::uint8_t dirs[8][DELTA_COUNT];
  std::uint8_t on_board[256];
};

constexpr ZoneTables make_zone_tables() {
  ZoneTables z{};
  for (int kinds = 0; kinds < 8; ++kinds)
    for (int d = -119; d <= 119; ++d)
      for (int j = 0; j < 8; ++j)
        if (delta_kinds(d + KING_STEPS[j]) & kinds) z.dirs[kinds][d + DELTA_OFFSET] |= 1 << j;
  for (int k = 0; k < 256; ++k)
    for (int j = 0; j < 8; ++j)
      if ((((k + KING_STEPS[j]) - 0x44) & ~0x77) == 0) z.on_board[k] |= 1 << j;
  return z;
}

constexpr ZoneTables ZONE = make_zone_tables();

}  // namespace

namespace {

// Whether a knight, bishop, rook or queen on from reaches a square next to king.
inline bool zone_attacked(const int* cells, Piece code, Square from, Square king) {
  unsigned dirs = ZONE.dirs[(code >> 4) & 7][king - from + DELTA_OFFSET] & ZONE.on_board[king];
  if (!dirs || !(code & SLIDER_FLAGS)) return dirs != 0;
  do {
    const Square t = king + KING_STEPS[std::countr_zero(dirs)];
    const int step = delta_step(t - from);
    Square s = from + step;
    while (s != t && cells[s] == CELL_EMPTY) s += step;
    if (s == t) return true;
    dirs &= dirs - 1;
  } while (dirs);
  return false;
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

}  // namespace

bool attacks_king_zone(const Board& board, Piece code, Square from, Square king) {
  return zone_attacked(board.cells, code, from, king);
}

int king_shelter(const Board& board, Square square, Colour me) {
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

void eval_king_safety(const Board& board, const MaterialInfo& mat, int& opening) {
  int acc[2] = {0, 0};
  for (Colour me = WHITE; me <= BLACK; ++me) {
    if (!(mat.cflags[me] & CF_KING_DANGER)) continue;
    const Square king = board.piece_list[me][0];
    int n = 0, units = 0;
    for (const int* p = board.piece_list[me ^ 1] + 1; *p; ++p) {
      const Piece code = board.cells[*p];
      if (zone_attacked(board.cells, code, *p, king)) {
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
