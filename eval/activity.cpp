#include "eval/activity.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "board/bitboard.h"
#include "board/geometry.h"
#include "board/men_bits.h"
#include "eval/eval.h"
#include "eval/params_dispatch.h"
#include "eval/weight.h"

// Mobility: the count starts below zero (mobility_start) so that a piece with
// few moves costs.
template <const EvalParams& S>
void eval_piece_activity(const Board& board, const MaterialInfo& mat, const PawnInfo& pawn,
                         int weight, KingZoneAttacks& zone, int& opening, int& endgame,
                         EvalSet<S> set) {
  const EvalParams& P = set.params();
  const Bitboard occupied = all_men(board);
  int op[2] = {0, 0}, eg[2] = {0, 0};
  for (const Colour me : COLOURS) {
    const Colour opp = ~me;
    const Bitboard own = board.occupied[me];
    // A move counts to an empty square or an enemy man.
    const Bitboard target = ~own;
    const Square enemy_king = board.piece_list[opp][0];
    const Bitboard king_zone = KING_ATTACKS[to_square64(enemy_king)];
    int zone_attackers = 0, zone_units = 0;
    // A man's moves; the attack on the enemy king's zone is counted on the way.
    auto moves = [&](Bitboard attacks, Piece code) {
      if (attacks & king_zone) {
        ++zone_attackers;
        zone_units += KING_ATTACK_UNIT[code];
      }
      return bit_count(attacks & target);
    };
    const bool seventh_target =
        (pawn.flags[opp] & PF_SECOND_RANK_PAWN) || relative_row(enemy_king, me) == RELATIVE_ROW_8;
    // The rank (0..7) of the colour's seventh when it counts, else none.
    const int seventh_rank = seventh_target ? (RELATIVE_ROW_7 ^ RANK_FLIP[me]) - ROW_1 : -1;
    const bool king_danger = mat.cflags[opp] & CF_KING_DANGER;
    const int* own_pawns = board.pawn_rank_bits[me];
    const int* enemy_pawns = board.pawn_rank_bits[opp];
    int o = 0, e = 0;

    // Kind by kind from the bitboards (s a Square64), each kind's mobility
    // summed before it is weighed.
    int m = 0;
    for (Bitboard b = board.kind_bits[ORDER_KNIGHT] & own; b; b &= b - 1)
      m += P.mobility_start[0] + moves(KNIGHT_ATTACKS[lowest_square(b)], WHITE_KNIGHT);
    o += P.mobility[0].op * m;
    e += P.mobility[0].eg * m;

    m = 0;
    for (Bitboard b = board.kind_bits[ORDER_BISHOP] & own; b; b &= b - 1)
      m += P.mobility_start[1] + moves(bishop_attacks(lowest_square(b), occupied), WHITE_BISHOP);
    o += P.mobility[1].op * m;
    e += P.mobility[1].eg * m;

    m = 0;
    for (Bitboard b = board.kind_bits[ORDER_ROOK] & own; b; b &= b - 1) {
      const Square64 s = lowest_square(b);
      m += P.mobility_start[2] + moves(rook_attacks(s, occupied), WHITE_ROOK);
      const int f = file_of(s) + COLUMN_A;  // as pawn_rank_bits counts them
      if (own_pawns[f]) {
        o += P.rook_own_pawn_file.op;
        e += P.rook_own_pawn_file.eg;
      } else {
        if (!enemy_pawns[f]) {
          o += P.rook_open_file.op;
          e += P.rook_open_file.eg;
        }
        if (king_danger) {
          const int d = std::abs(f - column_of(enemy_king));
          if (d <= 1) o += P.rook_near_king_file;
          if (d == 0) o += P.rook_near_king_file;
        }
      }
      if (rank_of(s) == seventh_rank) {
        o += P.rook_seventh.op;
        e += P.rook_seventh.eg;
      }
    }
    o += P.mobility[2].op * m;
    e += P.mobility[2].eg * m;

    m = 0;
    for (Bitboard b = board.kind_bits[ORDER_QUEEN] & own; b; b &= b - 1) {
      const Square64 s = lowest_square(b);
      m += P.mobility_start[3] +
           moves(bishop_attacks(s, occupied) | rook_attacks(s, occupied), WHITE_QUEEN);
      if (rank_of(s) == seventh_rank) {
        o += P.queen_seventh.op;
        e += P.queen_seventh.eg;
      }
    }
    o += P.mobility[3].op * m;
    e += P.mobility[3].eg * m;

    op[me] = o;
    eg[me] = e;
    zone.attackers[opp] = zone_attackers;
    zone.units[opp] = zone_units;
  }
  opening += eval_apply_weight(op[WHITE] - op[BLACK], weight);
  endgame += eval_apply_weight(eg[WHITE] - eg[BLACK], weight);
}

namespace {

// File (0 = a) and rank (0 = first) to board square.
constexpr Square sq(int file, int rank) { return square_at(file, rank); }
constexpr Square A1 = sq(0, 0), B1 = sq(1, 0), C1 = sq(2, 0), F1 = sq(5, 0), G1 = sq(6, 0),
                 H1 = sq(7, 0);
constexpr Square A2 = sq(0, 1), C2 = sq(2, 1), D2 = sq(3, 1), E2 = sq(4, 1), F2 = sq(5, 1),
                 H2 = sq(7, 1);
constexpr Square A3 = sq(0, 2), B3 = sq(1, 2), D3 = sq(3, 2), E3 = sq(4, 2), G3 = sq(6, 2),
                 H3 = sq(7, 2);
constexpr Square B4 = sq(1, 3), G4 = sq(6, 3);
constexpr Square B5 = sq(1, 4), G5 = sq(6, 4);
constexpr Square A6 = sq(0, 5), B6 = sq(1, 5), D6 = sq(3, 5), E6 = sq(4, 5), G6 = sq(6, 5),
                 H6 = sq(7, 5);
constexpr Square A7 = sq(0, 6), C7 = sq(2, 6), D7 = sq(3, 6), E7 = sq(4, 6), F7 = sq(5, 6),
                 H7 = sq(7, 6);
constexpr Square A8 = sq(0, 7), B8 = sq(1, 7), C8 = sq(2, 7), F8 = sq(5, 7), G8 = sq(6, 7),
                 H8 = sq(7, 7);

// Two exact cells: a man p1 on s1 and a man p2 on s2.
struct Pair {
  Square s1;
  Piece p1;
  Square s2;
  Piece p2;
};

struct TrappedRow {
  Pair a, b;  // either placement earns the amount once; b.s1 == 0 when there is one
  int sign;   // -1: White's bishop is trapped
  bool deep;  // trapped_bishop_deep, else trapped_bishop_shallow (both stages)
};

constexpr TrappedRow TRAPPED[] = {
    {{A7, WHITE_BISHOP, B6, BLACK_PAWN}, {B8, WHITE_BISHOP, C7, BLACK_PAWN}, -1, true},
    {{H7, WHITE_BISHOP, G6, BLACK_PAWN}, {G8, WHITE_BISHOP, F7, BLACK_PAWN}, -1, true},
    {{A2, BLACK_BISHOP, B3, WHITE_PAWN}, {B1, BLACK_BISHOP, C2, WHITE_PAWN}, 1, true},
    {{H2, BLACK_BISHOP, G3, WHITE_PAWN}, {G1, BLACK_BISHOP, F2, WHITE_PAWN}, 1, true},
    {{A6, WHITE_BISHOP, B5, BLACK_PAWN}, {}, -1, false},
    {{H6, WHITE_BISHOP, G5, BLACK_PAWN}, {}, -1, false},
    {{A3, BLACK_BISHOP, B4, WHITE_PAWN}, {}, 1, false},
    {{H3, BLACK_BISHOP, G4, WHITE_PAWN}, {}, 1, false},
};

// A centre pawn on its start square with the square in front occupied, bishop at home.
struct BlockedBishop {
  Square pawn;
  Piece pawn_code;
  Square front, bishop;
  Piece bishop_code;
  int sign;  // blocked_bishop, opening only
};

constexpr BlockedBishop BLOCKED_BISHOPS[] = {
    {D2, WHITE_PAWN, D3, C1, WHITE_BISHOP, -1},
    {E2, WHITE_PAWN, E3, F1, WHITE_BISHOP, -1},
    {D7, BLACK_PAWN, D6, C8, BLACK_BISHOP, 1},
    {E7, BLACK_PAWN, E6, F8, BLACK_BISHOP, 1},
};

// A rook shut in on its side of the board by its own king.
struct BlockedRook {
  Piece king;
  Square king_squares[2];
  Piece rook;
  Square rook_squares[3];
  int sign;  // blocked_rook, opening only
};

constexpr BlockedRook BLOCKED_ROOKS[] = {
    {WHITE_KING, {C1, B1}, WHITE_ROOK, {A1, A2, B1}, -1},
    {WHITE_KING, {F1, G1}, WHITE_ROOK, {H1, H2, G1}, -1},
    {BLACK_KING, {C8, B8}, BLACK_ROOK, {A8, A7, B8}, 1},
    {BLACK_KING, {F8, G8}, BLACK_ROOK, {H8, H7, G8}, 1},
};

// By colour: the squares where a man of that colour must stand for some row
// of the table to hold (its bishop's squares), so that one test skips a table.
template <typename Row, std::size_t N, typename Squares>
constexpr std::array<Bitboard, 2> squares_of(const Row (&rows)[N], Squares squares) {
  std::array<Bitboard, 2> t{};
  for (const Row& row : rows) squares(row, t);
  return t;
}

constexpr auto TRAPPED_SQUARES = squares_of(TRAPPED, [](const TrappedRow& row, auto& t) {
  for (const Pair& p : {row.a, row.b})
    if (p.s1) t[p.p1 & BLACK_BIT ? BLACK : WHITE] |= SQUARE_BIT[p.s1];
});
constexpr auto BLOCKED_BISHOP_SQUARES =
    squares_of(BLOCKED_BISHOPS, [](const BlockedBishop& row, auto& t) {
      t[row.bishop_code & BLACK_BIT ? BLACK : WHITE] |= SQUARE_BIT[row.bishop];
    });

bool any_on(const Board& board, const std::array<Bitboard, 2>& squares) {
  return ((board.occupied[WHITE] & squares[WHITE]) | (board.occupied[BLACK] & squares[BLACK])) != 0;
}

bool holds(const Board& board, const Pair& pair) {
  return pair.s1 && board.cells[pair.s1] == pair.p1 && board.cells[pair.s2] == pair.p2;
}

}  // namespace

template <const EvalParams& S>
void eval_trapped_pieces(const Board& board, int& opening, int& endgame, EvalSet<S> set) {
  const EvalParams& P = set.params();
  if (any_on(board, TRAPPED_SQUARES))
    for (const TrappedRow& row : TRAPPED)
      if (holds(board, row.a) || holds(board, row.b)) {
        const int amount = row.sign * (row.deep ? P.trapped_bishop_deep : P.trapped_bishop_shallow);
        opening += amount;
        endgame += amount;
      }
  if (any_on(board, BLOCKED_BISHOP_SQUARES))
    for (const BlockedBishop& row : BLOCKED_BISHOPS)
      if (board.cells[row.pawn] == row.pawn_code && board.cells[row.front] != CELL_EMPTY &&
          board.cells[row.bishop] == row.bishop_code)
        opening += row.sign * P.blocked_bishop;
  for (const BlockedRook& row : BLOCKED_ROOKS) {
    // A colour has one king: its list entry tells whether it stands on either square.
    const Square king = board.piece_list[colour_of(row.king)][0];
    if (king != row.king_squares[0] && king != row.king_squares[1]) continue;
    bool rook = false;
    for (Square s : row.rook_squares) rook |= board.cells[s] == row.rook;
    if (rook) opening += row.sign * P.blocked_rook;
  }
}

EVAL_PARAMS_INSTANTIATE(void, eval_piece_activity,
                        (const Board&, const MaterialInfo&, const PawnInfo&, int, KingZoneAttacks&,
                         int&, int&));
EVAL_PARAMS_INSTANTIATE(void, eval_trapped_pieces, (const Board&, int&, int&));
