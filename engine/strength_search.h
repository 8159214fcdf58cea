// The search of a limited engine ("UCI_LimitStrength"): a few short
// searches, one per best root line, and a choice among them.
#pragma once

#include "engine/engine.h"

// Searches the request at the level of "UCI_Elo" with the engine's searches: the best
// line, then the best without it, and so on, each cut to the level's depth
// and to its share of the level's nodes (the clock only as a guard against a
// loss on time), with one line sent at the end, that of the move chosen. Returns the chosen line's
// result, with the nodes and time of all of them.
SearchResult strength_search(Engine& engine, const SearchRequest& request);
