// King safety: attacks on the king zone and pawn shelter, opening stage only.
#pragma once

#include "board/board.h"
#include "eval/material.h"
#include "eval/params.h"

struct PawnInfo;

// king_shelter on a square off the rook files when no pawn is on the board,
// with the described numbers.
inline constexpr int SHELTER_WITHOUT_PAWNS = 144;
static_assert(EVAL_PARAMS_DESCRIBED.shelter_without_pawns == SHELTER_WITHOUT_PAWNS);

// Where each colour's king castles to: king side, queen side.
inline constexpr Square CASTLE_KING_SQUARE[2][2] = {{square_at(6, 0), square_at(1, 0)},
                                                    {square_at(6, 7), square_at(1, 7)}};

// The knights, bishops, rooks and queens that reach a square next to each
// colour's king, and their attack units; the activity walk counts them, as
// it has their moves at hand.
struct KingZoneAttacks {
  int attackers[2];  // by the colour of the king attacked
  int units[2];
};

// The shelter of the castle squares comes with the pawn entry.
template <const EvalParams& S = EVAL_PARAMS_DESCRIBED>
void eval_king_safety(const Board& board, const MaterialInfo& mat, const PawnInfo& pawn,
                      const KingZoneAttacks& zone, int weight, int& opening, EvalSet<S> set = {});
// A knight, bishop, rook or queen on from attacks some square next to king
// (occupied or not). Unlike the two-displacement reach table, this sees every
// such square, so a position and its colour mirror always agree.
bool attacks_king_zone(const Board& board, Piece code, Square from, Square king);
// Penalty (>= 0) for a king of colour standing on square.
template <const EvalParams& S = EVAL_PARAMS_DESCRIBED>
int king_shelter(const Board& board, Square square, Colour colour, EvalSet<S> set = {});
