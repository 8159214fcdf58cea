// The engine's score as the analysis panel says it: with the side named
// ("White +1.2", "Black mates in 3"), not in the searching side's view.
#pragma once

#include <string>

// uci_score: the text after "score" ("cp 561", "mate -2", "cp 20 lowerbound");
// white_to_move: the side the engine searched for. Other texts come back
// as they are.
std::string side_score_text(const std::string& uci_score, bool white_to_move);
