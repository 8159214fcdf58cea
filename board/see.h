// Static exchange evaluation: the material outcome of a move followed by the
// best sequence of captures on its destination, read from the board only.
#pragma once

#include "board/board.h"
#include "board/move.h"

// Attacking squares of one colour, ordered by decreasing piece code so the
// last entry is always a least valuable attacker.
struct AttackList {
  int count;
  Square squares[16];
};

// Exchange value of a pseudo-legal move (captures, quiet moves, promotions,
// en passant) for the side that plays it; negative when it loses material.
int see_value(Move move, const Board& board);
// see_value(move, board) >= 0, often without playing the exchange out.
bool see_not_losing(Move move, const Board& board);

int see_exchange(AttackList lists[2], const Board& board, Colour colour, Square to,
                 int value_on_square);
void attackers_collect(AttackList& list, const Board& board, Square to, Colour colour);
void attacker_add(AttackList& list, Square square, const Board& board);
void attacker_add_xray(AttackList lists[2], const Board& board, Square from, Square to);
void attacker_remove(AttackList& list, int position);

// The walking forms of the two above, on the cells and the men lists alone:
// the tests' reference for the bitboard ones.
void attackers_collect_walk(AttackList& list, const Board& board, Square to, Colour colour);
void attacker_add_xray_walk(AttackList lists[2], const Board& board, Square from, Square to);
