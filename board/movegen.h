// Move lists and the staged generators. Emission order follows the men lists
// and the step lists; move ordering sorts stably from it.
#pragma once

#include <cstdint>

#include "board/board.h"
#include "board/move.h"

inline constexpr int MOVE_LIST_CAPACITY = 256;

struct MoveList {
  int size;
  Move move[MOVE_LIST_CAPACITY];
  std::int16_t value[MOVE_LIST_CAPACITY];
};

using MoveTest = bool (*)(Move move, Board& board);

bool list_valid(const MoveList& list);
void list_remove_at(MoveList& list, int index);
void list_copy(MoveList& destination, const MoveList& source);
void list_sort(MoveList& list);  // stable, by decreasing value
bool list_contains(const MoveList& list, Move move);
void list_score_by_sort_key(MoveList& list);
void list_filter(MoveList& list, Board& board, MoveTest test, bool wanted);

// Four promotions (queen, knight, rook, bishop) on rank 1 or 8, else the plain move.
void push_pawn_move(MoveList& list, Square from, Square to);
void push_promotions(MoveList& list, Square from, Square to);

// These append to the list.
void gen_piece_and_pawn_moves(MoveList& list, const Board& board);
void gen_noisy_moves(MoveList& list, const Board& board);
void collect_quiet_moves(MoveList& list, const Board& board);
void gen_en_passant(MoveList& list, const Board& board);
void gen_castling(MoveList& list, const Board& board);
// Chess960 castling with the right of this castle_rook index, for a king not
// in check: the squares the king and rook cross and reach are empty but for
// them, and the king's path and destination are not attacked.
bool castling_960_allowed(const Board& board, int index);

// These fill the list from empty.
void gen_all_pseudo(MoveList& list, const Board& board);  // not in check
void gen_noisy(MoveList& list, const Board& board);
void gen_quiets(MoveList& list, const Board& board);  // not in check
void gen_legal(MoveList& list, Board& board);
