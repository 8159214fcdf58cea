// The handlers of "go", "position" and "setoption", and the search result.
// Each takes the command line and may cut it up in place.
#pragma once

#include "engine/engine.h"

void parse_go(Engine& engine, char* line);
void parse_position(Engine& engine, char* line);
void parse_setoption(Engine& engine, char* line);
// Sends the closing statistics and the "bestmove" line of the last search.
void send_search_result(const Engine& engine);
// Tells the host, if there is one, that the game is over (wide texts).
void report_game_over(const char16_t* result, const char16_t* reason);
