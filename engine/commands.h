// The handlers of "go", "position" and "setoption", and the search result.
// Each takes the command line and may cut it up in place.
#pragma once

void parse_go(char* line);
void parse_position(char* line);
void parse_setoption(char* line);
// Sends the closing statistics and the "bestmove" line of the last search.
void send_search_result();
// Tells the host, if there is one, that the game is over (wide texts).
void report_game_over(const char16_t* result, const char16_t* reason);
