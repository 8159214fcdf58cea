// The analysis written out: the annotated game as PGN ("[%eval ...]" on
// every move from White's view, "?!", "?" and "??" with the engine's better
// line as a variation), and a summary of each side's play.
#pragma once

#include <string>

#include "engine/analysis.h"

// "0.25", "-1.30", "#3" (White mates in 3), "#-2", "#0" (mate on the board).
std::string eval_text(int white_value);
// The game with its tags (the seven standard ones first, an "Annotator"
// tag added), its moves in SAN and the annotations of the positions analysed.
std::string review_pgn(const GameReview& review, const std::string& annotator);
// "Game 1: Ann - Bob (1-0)" and one line per side with its counts, average
// centipawn loss and accuracy.
std::string review_summary(const GameReview& review);
// "1-0", "0-1", "1/2-1/2", "*".
const char* result_text(GameResult result);
