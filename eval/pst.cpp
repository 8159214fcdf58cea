/*
 * Builds the opening and endgame value of each piece kind on each square. For one kind at a time,
 * pst_build writes unscaled values into a shared scratch array, and scale applies the user's
 * weights and stores them under the kind's even index. A last pass derives the odd indices from
 * the finished even ones, so it must stay at the end.
 */
#include "eval/pst.h"

#include "eval/weight.h"

namespace {

constexpr int PAWN_FILE[8] = {-3, -1, 0, 1, 1, 0, -1, -3};
constexpr int KNIGHT_LINE[8] = {-4, -2, 0, 1, 1, 0, -2, -4};
constexpr int KNIGHT_RANK[8] = {-2, -1, 0, 1, 2, 3, 2, 1};
constexpr int BISHOP_LINE[8] = {-3, -1, 0, 1, 1, 0, -1, -3};
constexpr int ROOK_FILE[8] = {-2, -1, 0, 1, 1, 0, -1, -2};
constexpr int QUEEN_LINE[8] = {-3, -1, 0, 1, 1, 0, -1, -3};
constexpr int KING_LINE[8] = {-3, -1, 0, 1, 1, 0, -1, -3};
constexpr int KING_FILE[8] = {3, 4, 2, 0, 0, 2, 4, 3};
constexpr int KING_RANK[8] = {1, 0, -2, -3, -4, -5, -6, -7};

constexpr int PAWN = 0, KNIGHT = 2, BISHOP = 4, ROOK = 6, QUEEN = 8, KING = 10;

inline int file_of64(int s) { return s & 7; }
inline int rank_of64(int s) { return s >> 3; }
// File in the low three bits, rank above them, so s ^ 56 flips the rank and keeps the file.
inline int square64(int file, int rank) { return file | rank << 3; }

// Raw values of one kind before scaling: [square][stage].
using Raw = int[64][2];

void scale(int kind, const Raw& raw, int opening_weight, int endgame_weight) {
  for (int s = 0; s < 64; ++s) {
    PST[kind][s][PST_OPENING] =
        static_cast<std::int16_t>(eval_apply_weight(raw[s][0], opening_weight));
    PST[kind][s][PST_ENDGAME] =
        static_cast<std::int16_t>(eval_apply_weight(raw[s][1], endgame_weight));
  }
}

}  // namespace

void pst_build(int activity_percent, int king_percent, int pawn_percent) {
  const int activity = eval_weight_from_percent(activity_percent);
  const int king = eval_weight_from_percent(king_percent);
  const int pawn = eval_weight_from_percent(pawn_percent);
  for (auto& kind : PST)
    for (auto& square : kind) square[0] = square[1] = 0;

  // The pawn's endgame values are never written and rely on this zero fill.
  Raw raw = {};
  for (int s = 0; s < 64; ++s) raw[s][0] = 5 * PAWN_FILE[file_of64(s)];
  for (int f = 3; f <= 4; ++f) {
    // With the file term of 5, the two centre files get 15, 25 and 15 on rank indices 2, 3 and 4.
    raw[square64(f, 2)][0] += 10;
    raw[square64(f, 3)][0] += 20;
    raw[square64(f, 4)][0] += 10;
  }
  scale(PAWN, raw, pawn, pawn);

  for (int s = 0; s < 64; ++s) {
    const int f = file_of64(s), r = rank_of64(s);
    const int centre = 5 * KNIGHT_LINE[f] + 5 * KNIGHT_LINE[r];
    raw[s][0] = centre + 5 * KNIGHT_RANK[r];
    raw[s][1] = centre;
  }
  // A knight in a far corner comes to -40 + 5 - 100 = -135 in the opening.
  raw[square64(0, 7)][0] -= 100;
  raw[square64(7, 7)][0] -= 100;
  scale(KNIGHT, raw, activity, activity);

  for (int s = 0; s < 64; ++s) {
    const int f = file_of64(s), r = rank_of64(s);
    raw[s][0] = 2 * BISHOP_LINE[f] + 2 * BISHOP_LINE[r];
    raw[s][1] = 3 * BISHOP_LINE[f] + 3 * BISHOP_LINE[r];
  }
  for (int f = 0; f < 8; ++f) raw[square64(f, 0)][0] -= 10;
  for (int i = 0; i < 8; ++i) {
    raw[square64(i, i)][0] += 4;
    // The same diagonal with ranks flipped; the two never share a square, so none gets the bonus
    // twice.
    raw[square64(i, i) ^ 56][0] += 4;
  }
  scale(BISHOP, raw, activity, activity);

  for (int s = 0; s < 64; ++s) {
    raw[s][0] = 3 * ROOK_FILE[file_of64(s)];
    // Must be written, because raw still holds the bishop's endgame values.
    raw[s][1] = 0;
  }
  scale(ROOK, raw, activity, activity);

  for (int s = 0; s < 64; ++s) {
    raw[s][0] = rank_of64(s) == 0 ? -5 : 0;
    raw[s][1] = 4 * QUEEN_LINE[file_of64(s)] + 4 * QUEEN_LINE[rank_of64(s)];
  }
  scale(QUEEN, raw, activity, activity);

  for (int s = 0; s < 64; ++s) {
    const int f = file_of64(s), r = rank_of64(s);
    raw[s][1] = 12 * KING_LINE[f] + 12 * KING_LINE[r];
    // Favours a king tucked away at home: file 6 on rank 0 gets 40 + 10 = 50, file 4 only 10.
    raw[s][0] = 10 * KING_FILE[f] + 10 * KING_RANK[r];
  }
  // The king's opening table follows the king weight, its endgame table the activity weight.
  scale(KING, raw, king, activity);

  // Negates values that are already scaled, so the two sides cancel exactly whatever the weights
  // are.
  for (int k = 0; k < 12; k += 2)
    for (int s = 0; s < 64; ++s)
      for (int stage = 0; stage < 2; ++stage) PST[k + 1][s][stage] = -PST[k][s ^ 56][stage];
}
