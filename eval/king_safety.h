// King safety: attacks on the king zone and pawn shelter, opening stage only.
#pragma once

#include "board/board.h"
#include "eval/material.h"

extern const int KING_ATTACK_WEIGHT[16];

void eval_king_safety(const Board& board, const MaterialInfo& mat, int& opening);
// A knight, bishop, rook or queen on from attacks some square next to king
// (occupied or not). Unlike the two-displacement reach table, this sees every
// such square, so a position and its colour mirror always agree.
bool attacks_king_zone(const Board& board, Piece code, Square from, Square king);
// Penalty (>= 0) for a king of colour standing on square.
int king_shelter(const Board& board, Square square, Colour colour);
