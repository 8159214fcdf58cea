// Move ordering of the modern search: scores from the table move, the
// exchange value, the capture, quiet and continuation histories, killers and
// counter moves; the updates after a cut.
#pragma once

#include "search/modern.h"

inline constexpr int MODERN_TT_SCORE = 1 << 30;
inline constexpr int MODERN_GOOD_CAPTURE = 1 << 28;
inline constexpr int MODERN_KILLER_SCORE = 1 << 27;
inline constexpr int MODERN_COUNTER_SCORE = (1 << 27) - 2;
inline constexpr int MODERN_BAD_CAPTURE = -(1 << 28);

// The late-move reduction table: by depth and by number of moves searched.
void modern_reductions_init(ModernState& state);

// What the statistics say of a quiet move: history and the continuation
// histories of the moves one and two plies back.
int modern_quiet_stat(const ModernState& state, const ModernFrame* ss, Move move,
                      const Board& board);
int modern_capture_stat(const ModernState& state, Move move, const Board& board);

// Scores ss->list for the main search (order_noisy_only: quiescence, captures only).
void modern_score_moves(const ModernState& state, ModernFrame* ss, const Board& board,
                        Move tt_move);
void modern_score_captures(const ModernState& state, ModernFrame* ss, const Board& board);
// The best-scored move from index on, swapped to index; MOVE_NONE at the end.
Move modern_pick(ModernFrame* ss, int index);

// After a cut by a quiet move: it gains, the quiets tried before it lose.
void modern_update_quiets(ModernState& state, ModernFrame* ss, Move best, const Board& board,
                          int depth);
// After a cut: a capture that cut gains, the captures tried before it lose.
void modern_update_captures(ModernState& state, ModernFrame* ss, Move best, const Board& board,
                            int depth);
