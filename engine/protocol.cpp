// Engine start-up and the UCI command loop.
#include "engine/protocol.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "board/fen.h"
#include "board/geometry.h"
#include "board/keys.h"
#include "board/makemove.h"
#include "board/types.h"
#include "book/book.h"
#include "engine/commands.h"
#include "engine/options.h"
#include "eval/eval.h"
#include "eval/material.h"
#include "eval/pawn.h"
#include "eval/pawn_bits.h"
#include "eval/pst.h"
#include "runtime/backend.h"
#include "runtime/shims.h"
#include "search/records.h"
#include "search/score.h"
#include "search/tt.h"

ProtocolState protocol_state;

namespace {

bool busy() { return protocol_state.searching || protocol_state.result_pending; }

// Sends the best move held back after an infinite or ponder search.
void send_held_result() {
  send_search_result();
  protocol_state.result_pending = false;
}

void on_debug(char*) {}

void on_go(char* line) {
  if (busy()) return;
  protocol_init();
  parse_go(line);
}

void on_isready(char*) {
  if (!busy()) protocol_init();
  send_line("readyok");
}

void on_ponderhit(char*) {
  if (protocol_state.searching) {
    protocol_state.hold_result = false;
    search_limits.infinite = false;
  } else if (protocol_state.result_pending) {
    send_held_result();
  }
}

void on_position(char* line) {
  if (busy()) return;
  protocol_init();
  parse_position(line);
}

void on_quit(char*) { end_engine_thread(0); }

void on_setoption(char* line) {
  if (busy()) return;
  parse_setoption(line);
}

void on_stop(char*) {
  if (protocol_state.searching) {
    search_control.stop = true;
    protocol_state.hold_result = false;
  } else if (protocol_state.result_pending) {
    send_held_result();
  }
}

void on_uci(char*) {
  send_line("id name Zemrak 2.1");
  send_line("id author Harvane");
  option_list();
  send_line("uciok");
}

void on_ucinewgame(char*) {
  if (busy()) return;
  if (protocol_state.init_done) {
    tt_clear(the_table);
  }
}

// The end of the console's input arrived during a search: let it finish
// under its own limits (an infinite one is stopped) and send its best move;
// the next read then ends the engine.
void on_input_ended_while_searching() {
  protocol_state.hold_result = false;
  if (search_limits.infinite) search_control.stop = true;
}

enum class Match { PREFIX, EXACT };

struct Command {
  Match match;
  const char* literal;
  void (*action)(char* line);
};

// +---+-------------+---------------------------+------------------------------------------+
// | # | command     | accepted                  | action                                   |
// +---+-------------+---------------------------+------------------------------------------+
// | 1 | "debug ..." | always                    | nothing                                  |
// | 2 | "go ..."    | idle                      | lazy init, search; best move or hold it  |
// | 3 | isready     | always                    | lazy init when idle; "readyok"           |
// | 4 | ponderhit   | searching / result held   | search ends under its time limits, or    |
// |   |             |                           | the held best move is sent               |
// | 5 | "position ."| idle                      | lazy init, set the position              |
// | 6 | quit        | always                    | the engine thread ends with 0            |
// | 7 | "setoption."| idle                      | set one option                           |
// | 8 | stop        | searching / result held   | stop the search, or send the held move   |
// | 9 | uci         | always                    | id lines, option lines, "uciok"          |
// |10 | ucinewgame  | idle                      | clear the transposition table if any     |
// |   | anything    | -                         | nothing, no message                      |
// +---+-------------+---------------------------+------------------------------------------+
// "..." marks a prefix test (the space belongs to it), the rest match the
// whole line; words are case-sensitive; the first match wins. "Idle" means
// neither searching nor holding a result; otherwise the line is dropped.
constexpr Command COMMANDS[] = {
    {Match::PREFIX, "debug ", on_debug},
    {Match::PREFIX, "go ", on_go},
    {Match::EXACT, "isready", on_isready},
    {Match::EXACT, "ponderhit", on_ponderhit},
    {Match::PREFIX, "position ", on_position},
    {Match::EXACT, "quit", on_quit},
    {Match::PREFIX, "setoption ", on_setoption},
    {Match::EXACT, "stop", on_stop},
    {Match::EXACT, "uci", on_uci},
    {Match::EXACT, "ucinewgame", on_ucinewgame},
};

// An evaluation weight in percent, limited to its announced range 0..400: a
// typed "setoption" can send any number, and the conversion to 256ths would
// overflow far beyond it.
int weight(const char* name) {
  const int percent = option_get_int(name);
  return percent < 0 ? 0 : percent > 400 ? 400 : percent;
}

void dispatch(char* line) {
  for (const Command& c : COMMANDS) {
    bool hit =
        c.match == Match::PREFIX ? text_has_prefix(line, c.literal) : text_equal(line, c.literal);
    if (hit) return c.action(line);
  }
}

}  // namespace

void engine_main() {
  // 1. Seed the pseudo-random generator from the calendar clock.
  random_seed(static_cast<unsigned>(calendar_time()));
  // 2. The banner, with its own line feed.
  engine_print("Zemrak 2.1 UCI by Harvane\n");
  // 3. Every option to its default.
  option_init();
  // 4. The square tables.
  square_tables_init();
  // 5. The piece tables.
  piece_tables_init();
  // 6. The pawn-structure bit tables.
  pawn_bit_tables_init();
  // 7. The piece values.
  piece_values_init();
  // 8. The distance table, which the attack tables need.
  distance_table_init();
  // 9. The attack tables.
  attack_tables_init();
  // 10. The castle-rights masks.
  castle_masks_init();
  // 11. The castle keys.
  castling_keys_init();
  // 12. The transposition table record, empty, no storage yet.
  tt_init(the_table);
  // 13. The opening book closed, with no entries.
  book_state_init();
  // 14. The command loop.
  protocol_loop();
}

void protocol_loop() {
  // 1. All four flags false.
  protocol_state = ProtocolState{};
  // 2. The search input and state cleared.
  search_reset();
  // 3. The engine position: the start position.
  board_from_fen(search_limits.board, STARTPOS_FEN);
  // 4. Commands, until "quit" or the end of input.
  for (;;) protocol_step();
}

// At the end of input a best move still held back is sent first.
void get_line(std::string& line) {
  if (my_file_read_line(line)) return;
  if (protocol_state.result_pending) send_held_result();
  end_engine_thread(0);
}

void protocol_step() {
  // 1. One line, its line end removed; any length.
  std::string line;
  get_line(line);
  // 2. The conversation log.
  backend().log_input(line.c_str());
  // 3. The first matching command acts.
  dispatch(line.data());
}

void protocol_poll() {
  while (!search_control.stop && backend().has_input()) {
    if (backend().input_ended()) return on_input_ended_while_searching();
    protocol_step();
  }
}

void protocol_init() {
  if (protocol_state.init_done) return;
  // 1. Only once.
  protocol_state.init_done = true;
  // 2. The book, if wanted: opened once, later option changes have no effect.
  if (option_get_bool("OwnBook")) book_open(option_get_string("BookFile"));
  // 3. The transposition table at the "Hash" size.
  tt_alloc(the_table);
  // 4. The pawn-structure table with its "Pawn Structure" weight.
  pawn_table_init(weight("Pawn Structure"));
  pawn_table_alloc();
  // 5. The material table with its "Material" weight.
  material_table_init(weight("Material"));
  material_table_alloc();
  // 6. The piece-square tables with their three weights.
  pst_build(weight("Piece Activity"), weight("King Safety"), weight("Pawn Structure"));
  // The start position was set up before the tables existed: refresh its sums.
  search_limits.board.pst_opening = board_opening_sum(search_limits.board);
  search_limits.board.pst_endgame = board_endgame_sum(search_limits.board);
  // 7. The evaluation weights and tables.
  eval_weights_init(weight("Piece Activity"), weight("King Safety"), weight("Passed Pawns"));
}

void send_line(const char* format, ...) {
  // One buffer: send_line never calls back into itself.
  thread_local char text[4096];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  engine_print("%s\n", text);
}

bool text_equal(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

bool text_has_prefix(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}
