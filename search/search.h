// The full-width and quiescence searches and the iterative-deepening driver.
#pragma once

#include "board/board.h"
#include "board/move.h"
#include "board/movegen.h"

enum NodeType : int { NODE_ALL = -1, NODE_PV = 0, NODE_CUT = 1 };

// One "go": a book answer or iterative deepening; the result is in best_line.
void search_run();

int root_search(MoveList& list, Board& board, int depth, bool full_window);
int node_search(Board& board, int alpha, int beta, int depth, int height, Move* pv, int node_type);
int verify_search(Board& board, int alpha, int beta, int depth, int height, Move* pv, int node_type,
                  Move trans_move, Move& best_move);
int child_depth(int depth, Move move, Board& board, bool single_reply, bool in_pv);
void pv_to_table(const Move* pv, Board& board);

int quiesce(Board& board, int alpha, int beta, int depth, int height, Move* pv);
bool is_dangerous_capture(Move move, const Board& board);
bool lone_king_stalemated(const Board& board);
