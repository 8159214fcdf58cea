// The numbers of the evaluation: every weight and table its terms read, in
// one record. Two sets exist: the described one (the default, whose numbers
// the terms were designed with) and the one fitted to game results for the
// modern search (eval/params_tuned.h). The user's percentage weights apply
// on top of either.
#pragma once

#include <cstdint>

struct ScorePair {
  int op, eg;  // opening, endgame
};

// Piece kinds of the piece-square tables and the material values (PIECE_ORDER).
inline constexpr int EVAL_KINDS = 6;

struct EvalParams {
  // Material: pawn, knight, bishop, rook, queen; the bishop pair.
  ScorePair material[5];
  ScorePair bishop_pair;

  // Piece-square tables from White's view before the user weights:
  // [kind][64-index, a1 = 0, h8 = 63][opening, endgame].
  int pst[EVAL_KINDS][64][2];
  // The board's running sums hold this table (the described one): the
  // evaluation reads them instead of summing the men.
  bool pst_from_board;

  // Pawn structure.
  ScorePair doubled, isolated, isolated_open, backward, backward_open;
  // A candidate pawn: min + span x (how far it has come, 0..1).
  ScorePair candidate_min, candidate_span;

  // Mobility of knights, bishops, rooks and queens: (moves + start) x weight.
  int mobility_start[4];
  ScorePair mobility[4];
  ScorePair rook_own_pawn_file, rook_open_file;
  int rook_near_king_file;  // opening, per step of closeness: adjacent once, same file twice
  ScorePair rook_seventh, queen_seventh;

  // King safety (opening only).
  int king_attack_scale;
  int king_attack_weight[16];  // by attackers, 256ths
  int perfect_cover_penalty;   // a king never counts as fully safe
  // Shelter cover by the relative row (4..11) of the lowest own pawn in
  // front of the king (row 11: none), and storm by the relative row of the
  // most advanced enemy pawn.
  int shelter_cover[8];
  int shelter_storm[8];

  // Passed pawns; the span grows with how far the pawn has come.
  int passed_opening_min, passed_opening_span, passed_endgame_min;
  int passed_span_normal, passed_span_free, passed_span_unstoppable;
  int passed_enemy_king_step, passed_own_king_step;

  // Trapped and blocked men (a penalty, both stages where it applies).
  int trapped_bishop_deep, trapped_bishop_shallow, blocked_bishop, blocked_rook;

  // Derived by eval_params_derived from the fields above.
  std::int16_t shelter_cover_of_mask[256];
  std::int16_t shelter_storm_of_mask[256];
  int shelter_without_pawns;
};

// The fields after the derived ones are filled from the others.
constexpr EvalParams eval_params_derived(EvalParams p) {
  for (int m = 0; m < 256; ++m) {
    int lowest = 11, highest = 4;
    for (int i = 11; i >= 4; --i)
      if (m & 1 << (i - 4)) lowest = i;
    for (int i = 4; i <= 11; ++i)
      if (m & 1 << (i - 4)) highest = i;
    p.shelter_cover_of_mask[m] = static_cast<std::int16_t>(p.shelter_cover[lowest - 4]);
    p.shelter_storm_of_mask[m] = static_cast<std::int16_t>(p.shelter_storm[highest - 4]);
  }
  p.shelter_without_pawns = 4 * p.shelter_cover_of_mask[0] + 3 * p.shelter_storm_of_mask[0];
  return p;
}

// The described piece-square tables.
constexpr void eval_described_pst(int (&pst)[EVAL_KINDS][64][2]) {
  constexpr int PAWN_FILE[8] = {-3, -1, 0, 1, 1, 0, -1, -3};
  constexpr int KNIGHT_LINE[8] = {-4, -2, 0, 1, 1, 0, -2, -4};
  constexpr int KNIGHT_RANK[8] = {-2, -1, 0, 1, 2, 3, 2, 1};
  constexpr int BISHOP_LINE[8] = {-3, -1, 0, 1, 1, 0, -1, -3};
  constexpr int ROOK_FILE[8] = {-2, -1, 0, 1, 1, 0, -1, -2};
  constexpr int QUEEN_LINE[8] = {-3, -1, 0, 1, 1, 0, -1, -3};
  constexpr int KING_LINE[8] = {-3, -1, 0, 1, 1, 0, -1, -3};
  constexpr int KING_FILE[8] = {3, 4, 2, 0, 0, 2, 4, 3};
  constexpr int KING_RANK[8] = {1, 0, -2, -3, -4, -5, -6, -7};
  constexpr int PAWN = 0, KNIGHT = 1, BISHOP = 2, ROOK = 3, QUEEN = 4, KING = 5;
  for (int s = 0; s < 64; ++s) {
    const int f = s & 7, r = s >> 3;
    pst[PAWN][s][0] = 5 * PAWN_FILE[f];
    pst[PAWN][s][1] = 0;
    const int centre = 5 * KNIGHT_LINE[f] + 5 * KNIGHT_LINE[r];
    pst[KNIGHT][s][0] = centre + 5 * KNIGHT_RANK[r];
    pst[KNIGHT][s][1] = centre;
    pst[BISHOP][s][0] = 2 * BISHOP_LINE[f] + 2 * BISHOP_LINE[r] - (r == 0 ? 10 : 0);
    pst[BISHOP][s][1] = 3 * BISHOP_LINE[f] + 3 * BISHOP_LINE[r];
    pst[ROOK][s][0] = 3 * ROOK_FILE[f];
    pst[ROOK][s][1] = 0;
    pst[QUEEN][s][0] = r == 0 ? -5 : 0;
    pst[QUEEN][s][1] = 4 * QUEEN_LINE[f] + 4 * QUEEN_LINE[r];
    pst[KING][s][0] = 10 * KING_FILE[f] + 10 * KING_RANK[r];
    pst[KING][s][1] = 12 * KING_LINE[f] + 12 * KING_LINE[r];
  }
  for (int f = 3; f <= 4; ++f) {
    pst[PAWN][f | 2 << 3][0] += 10;
    pst[PAWN][f | 3 << 3][0] += 20;
    pst[PAWN][f | 4 << 3][0] += 10;
  }
  // A knight in a far corner is nearly lost.
  pst[KNIGHT][0 | 7 << 3][0] -= 100;
  pst[KNIGHT][7 | 7 << 3][0] -= 100;
  for (int i = 0; i < 8; ++i) {
    pst[BISHOP][i | i << 3][0] += 4;
    pst[BISHOP][(i | i << 3) ^ 56][0] += 4;
  }
}

inline constexpr EvalParams EVAL_PARAMS_DESCRIBED = [] {
  EvalParams p{};
  p.material[0] = {80, 90};
  p.material[1] = p.material[2] = {325, 325};
  p.material[3] = {500, 500};
  p.material[4] = {1000, 1000};
  p.bishop_pair = {50, 50};
  eval_described_pst(p.pst);
  p.pst_from_board = true;

  p.doubled = {-10, -20};
  p.isolated = {-10, -20};
  p.isolated_open = {-20, -20};
  p.backward = {-8, -10};
  p.backward_open = {-16, -10};
  p.candidate_min = {5, 10};
  p.candidate_span = {50, 100};

  const int start[4] = {-4, -6, -7, -13};
  const ScorePair weight[4] = {{4, 4}, {5, 5}, {2, 4}, {1, 2}};
  for (int i = 0; i < 4; ++i) p.mobility_start[i] = start[i], p.mobility[i] = weight[i];
  p.rook_own_pawn_file = {-10, -10};
  p.rook_open_file = {10, 10};
  p.rook_near_king_file = 10;
  p.rook_seventh = {20, 40};
  p.queen_seventh = {10, 20};

  p.king_attack_scale = 20;
  const int attack_weight[16] = {0,   0,   128, 192, 224, 240, 248, 252,
                                 254, 255, 256, 256, 256, 256, 256, 256};
  for (int i = 0; i < 16; ++i) p.king_attack_weight[i] = attack_weight[i];
  p.perfect_cover_penalty = 11;
  // 36 - (11 - row)^2; row 4 (the king's own first rank) never holds a pawn.
  for (int i = 0; i < 8; ++i) p.shelter_cover[i] = 36 - (7 - i) * (7 - i);
  const int storm[8] = {0, 0, 0, 10, 30, 60, 0, 0};
  for (int i = 0; i < 8; ++i) p.shelter_storm[i] = storm[i];

  p.passed_opening_min = 10;
  p.passed_opening_span = 60;
  p.passed_endgame_min = 20;
  p.passed_span_normal = 120;
  p.passed_span_free = 180;
  p.passed_span_unstoppable = 920;
  p.passed_enemy_king_step = 20;
  p.passed_own_king_step = -5;

  p.trapped_bishop_deep = 100;
  p.trapped_bishop_shallow = 50;
  p.blocked_bishop = 50;
  p.blocked_rook = 50;
  return eval_params_derived(p);
}();

// Stands for any set but the compiled-in ones (the tuner's working copy,
// which it changes between passes over its positions): the instance of the
// terms compiled for it reads the numbers of the set its caller holds.
inline constexpr EvalParams EVAL_PARAMS_RUN_TIME{};

// How the instance of the terms compiled for set S reaches its numbers, as
// the last argument of each term: a compiled-in set as constants, through an
// empty argument that takes no register; the run-time set through the set it
// refers to.
template <const EvalParams& S>
struct EvalSet {
  constexpr EvalSet() = default;
  constexpr explicit EvalSet(const EvalParams&) {}
  static constexpr const EvalParams& params() { return S; }
};
template <>
struct EvalSet<EVAL_PARAMS_RUN_TIME> {
  explicit EvalSet(const EvalParams& numbers) : numbers_(&numbers) {}
  const EvalParams& params() const { return *numbers_; }

 private:
  const EvalParams* numbers_;
};
