// The UCI front end: engine start-up, the command loop and its dispatcher.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "board/board.h"
#include "board/key_history.h"
#include "search/search.h"
#include "search/threads.h"
#include "search/tt.h"

struct ProtocolState {
  bool init_done;
  bool hold_result;
  bool searching;
  bool result_pending;
  bool go_requested;  // "go" was accepted: protocol_step runs it after the dispatch
  bool infinite;      // the running search ignores its limits (until "ponderhit")
  SearchPoll asked;   // what the commands read during a search ask of it
  bool quiet;         // the search's lines are not sent (a limited engine's trial searches)
};

extern ProtocolState protocol_state;
// The game position: "position" sets it, every search reads it.
extern Board the_board;
// The keys of the game's positions before the_board's, set with it.
extern KeyHistory the_history;
// The table the engine's searches share; storage from the first initialisation.
extern TranspositionTable the_table;
// From the first initialisation on, with the helper threads "Threads" asks
// for; its main search's eval context lives as long.
extern std::unique_ptr<SearchThreads>& the_search;
// The last search's answer, which "bestmove" sends (at once, or when held).
extern SearchResult the_result;

inline constexpr const char* STARTPOS_FEN =
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
inline constexpr std::size_t INPUT_LINE_SIZE = 4096;

[[noreturn]] void engine_main();
[[noreturn]] void protocol_loop();
// One command line, and the search it starts.
void protocol_step();
void protocol_init();

// Reads one command line, whole (the console sends games of any length), its
// line end removed; at the end of input the engine thread ends with 0.
void get_line(std::string& line);

// Formats one line (at most 4095 bytes) and prints it with "\n". For 64-bit
// integers use "%lld" (or PRId64) with a long long.
void send_line(const char* format, ...) __attribute__((format(printf, 1, 2)));

bool text_equal(const char* a, const char* b);
bool text_has_prefix(const char* text, const char* prefix);
