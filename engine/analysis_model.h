// How much a move cost: the evaluation turned into an expected score (a
// logistic curve of the centipawns), the drop in it judged as an inaccuracy,
// a mistake or a blunder, and an accuracy figure per move. docs/analysis.md
// gives the formulas and thresholds.
#pragma once

enum class Judgement { NONE, INACCURACY, MISTAKE, BLUNDER };

// Expected scores below these drops pass without a mark.
inline constexpr double INACCURACY_DROP = 0.05;
inline constexpr double MISTAKE_DROP = 0.10;
inline constexpr double BLUNDER_DROP = 0.15;
// Slope of the curve per centipawn: +100 expects 0.59, +300 0.75, +900 0.96.
inline constexpr double EXPECTED_SCORE_SLOPE = 0.00368208;
// The centipawn loss counts evaluations held to this (a mate at its edge),
// so that one lost won position does not swamp a game's average.
inline constexpr int CP_LOSS_CLAMP = 1000;

// A search value (the mover's view, mate values included) as the mover's
// expected score, 0..1.
double expected_score(int value);
// The value in centipawns held to +-CP_LOSS_CLAMP; a mate is at the edge.
int clamped_centipawns(int value);
Judgement judge_drop(double drop);
// 100 for a move that keeps the expected score, falling towards 0 as the
// drop grows.
double move_accuracy(double drop);
// "?!", "?", "??", or "" for NONE; and the word for comments.
const char* judgement_glyph(Judgement judgement);
const char* judgement_word(Judgement judgement);
