// King safety: attacks on the king zone and pawn shelter, opening stage only.
#pragma once

#include "board/board.h"
#include "eval/material.h"

extern const int KING_ATTACK_WEIGHT[16];

void eval_king_safety(const Board& board, const MaterialInfo& mat, int& opening);
// Penalty (>= 0) for a king of colour standing on square.
int king_shelter(const Board& board, Square square, Colour colour);
