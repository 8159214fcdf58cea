// The search's side of the score scale (board/values.h holds the scale
// itself): bounds, mate distances, scores in the table and principal variations.
#pragma once

#include <cstddef>

#include "board/move.h"
#include "board/values.h"

inline constexpr int BOUND_UPPER = 1;
inline constexpr int BOUND_LOWER = 2;
inline constexpr int BOUND_EXACT = 3;

inline constexpr int HEIGHT_MAX = 256;  // moves in every PV buffer; bounds the search height
static_assert(VALUE_EVAL_INF == VALUE_MATE - HEIGHT_MAX);

constexpr bool is_mate_value(int v) { return v < -VALUE_EVAL_INF || v > VALUE_EVAL_INF; }
// Checkmated at this height.
constexpr int value_mated_in(int height) { return height - VALUE_MATE; }
// Best score still reachable at this height: mate delivered by the next move.
constexpr int value_mate_in(int height) { return VALUE_MATE - 1 - height; }
// Worst score for a side not mated now: mated after its own move and the reply.
constexpr int value_mated_after_reply(int height) { return height - (VALUE_MATE - 2); }

// Mate scores are stored relative to the node and restored relative to the root.
int value_to_tt(int v, int height);
int value_from_tt(int v, int height);
// Moves (not plies) to mate for "score mate"; negative when mated, 0 for non-mate scores.
int value_to_mate_moves(int v);

// A PV is an array of up to HEIGHT_MAX moves ended by MOVE_NONE.
void pv_copy(Move* dst, const Move* src);
void pv_join(Move* dst, Move move, const Move* tail);
// False (nothing written) when size < 512; else the moves separated by single
// spaces, castling written as on board (the position the line starts from).
bool pv_to_text(const Move* pv, const Board& board, char* buffer, std::size_t size);
