// Engine start-up and the UCI command loop.
#include "engine/protocol.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "board/fen.h"
#include "book/book.h"
#include "engine/commands.h"
#include "engine/options.h"
#include "engine/search_options.h"
#include "engine/strength_search.h"
#include "engine/uci_output.h"
#include "eval/startup.h"
#include "runtime/backend.h"
#include "runtime/no_destructor.h"
#include "runtime/shims.h"
#include "runtime/version.h"

ProtocolState protocol_state;
Board the_board;
KeyHistory the_history;
TranspositionTable the_table;
// Not destroyed by the exit handlers: the plug-in's engine thread may still
// run while its host exits (the plug-in frees the search when the thread ends).
NoDestructor<std::unique_ptr<SearchThreads>> search_holder;
std::unique_ptr<SearchThreads>& the_search = search_holder.get();
SearchResult the_result;

namespace {

bool busy() { return protocol_state.searching || protocol_state.result_pending; }

// Sends the best move held back after an infinite or ponder search.
void send_held_result() {
  send_search_result();
  protocol_state.result_pending = false;
}

void on_debug(char*) {}

void on_go(char*) {
  if (busy()) return;
  protocol_init();
  protocol_state.go_requested = true;
}

void on_isready(char*) {
  if (!busy()) protocol_init();
  send_line("readyok");
}

void on_ponderhit(char*) {
  if (protocol_state.searching) {
    protocol_state.hold_result = false;
    protocol_state.infinite = false;
    protocol_state.asked.ponder_hit = true;
  } else if (protocol_state.result_pending) {
    send_held_result();
  }
}

void on_position(char* line) {
  if (busy()) return;
  protocol_init();
  parse_position(line);
}

// During a search the search ends first; the engine thread ends when it has.
void on_quit(char*) {
  if (protocol_state.searching) {
    protocol_state.asked.quit = true;
    return;
  }
  end_engine_thread(0);
}

void on_setoption(char* line) {
  if (busy()) return;
  parse_setoption(line);
}

void on_stop(char*) {
  if (protocol_state.searching) {
    protocol_state.asked.stop = true;
    protocol_state.hold_result = false;
  } else if (protocol_state.result_pending) {
    send_held_result();
  }
}

void on_uci(char*) {
  send_line("id name Zemrak " ZEMRAK_VERSION);
  send_line("id author Harvane");
  the_options.announce();
  send_line("uciok");
}

void on_ucinewgame(char*) {
  if (busy()) return;
  if (protocol_state.init_done) {
    tt_clear(the_table);
    if (the_search) the_search->clear_eval_cache();
  }
}

// The end of the console's input arrived during a search: a GUI that closes
// the pipe expects the engine to go, so the search stops at once, whatever
// its limits, and sends its best move; the next read then ends the engine.
void on_input_ended_while_searching() {
  protocol_state.hold_result = false;
  protocol_state.asked.stop = true;
}

// PREFIX: the line begins with the literal; EXACT: it is the literal; WORD:
// either the literal alone or the literal, a space and more.
enum class Match { PREFIX, EXACT, WORD };

struct Command {
  Match match;
  const char* literal;
  void (*action)(char* line);
};

// +---+-------------+---------------------------+------------------------------------------+
// | # | command     | accepted                  | action                                   |
// +---+-------------+---------------------------+------------------------------------------+
// | 1 | "debug ..." | always                    | nothing                                  |
// | 2 | go [...]    | idle                      | lazy init, then (after the dispatch) the |
// |   |             |                           | search; best move or hold it             |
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
// "..." marks a prefix test (the space belongs to it), "[...]" a word that
// may stand alone or have more after it, the rest match the whole line;
// words are case-sensitive; the first match wins. The line has been trimmed
// and its runs of spaces and tabs made single spaces (normalise_line). "Idle" means
// neither searching nor holding a result; otherwise the line is dropped.
// During a search the search's poll reads the lines through the same table:
// "quit" then ends the search first.
constexpr Command COMMANDS[] = {
    {Match::PREFIX, "debug ", on_debug},
    {Match::WORD, "go", on_go},
    {Match::EXACT, "isready", on_isready},
    {Match::EXACT, "ponderhit", on_ponderhit},
    {Match::PREFIX, "position ", on_position},
    {Match::EXACT, "quit", on_quit},
    {Match::PREFIX, "setoption ", on_setoption},
    {Match::EXACT, "stop", on_stop},
    {Match::EXACT, "uci", on_uci},
    {Match::EXACT, "ucinewgame", on_ucinewgame},
};

bool matches(const Command& c, const char* line) {
  switch (c.match) {
    case Match::PREFIX:
      return text_has_prefix(line, c.literal);
    case Match::EXACT:
      return text_equal(line, c.literal);
    case Match::WORD: {
      const std::size_t n = std::strlen(c.literal);
      return std::strncmp(line, c.literal, n) == 0 && (line[n] == '\0' || line[n] == ' ');
    }
  }
  return false;
}

void dispatch(char* line) {
  for (const Command& c : COMMANDS)
    if (matches(c, line)) return c.action(line);
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }  // a stray CR too

// A line as GUIs and people type it: trimmed, and every run of spaces and
// tabs one space, so that the handlers split at single spaces. The value of
// a "setoption" is kept as sent from its first character on (a file name may
// hold any spaces); only its end is trimmed.
void normalise_line(std::string& line) {
  std::size_t out = 0;
  bool pending_space = false;
  for (std::size_t in = 0; in < line.size(); ++in) {
    const char c = line[in];
    if (is_blank(c)) {
      pending_space = out > 0;
      continue;
    }
    if (pending_space) line[out++] = ' ';
    pending_space = false;
    line[out++] = c;
    // After "... value " the rest of a setoption line is copied as it is.
    if (out >= 16 && line.compare(0, 10, "setoption ") == 0 &&
        line.compare(out - 6, 6, " value") == 0 && in + 1 < line.size() && is_blank(line[in + 1])) {
      std::size_t from = in + 1;
      while (from < line.size() && is_blank(line[from])) ++from;
      if (from == line.size()) break;
      line[out++] = ' ';
      std::size_t end = line.size();
      while (end > from && is_blank(line[end - 1])) --end;
      for (std::size_t k = from; k < end; ++k) line[out++] = line[k];
      break;
    }
  }
  line.resize(out);
}

// The front end as the search's host: the search's events go out as UCI
// lines (none while quiet), and its poll reads the commands that have arrived.
class FrontEndHost : public SearchHost {
 public:
  void report_iteration_start(int depth) override {
    if (!protocol_state.quiet) send_iteration_start(depth);
  }
  void report_line(const BestLine& line, const SearchProgress& progress) override {
    if (!protocol_state.quiet) send_best_line(line, progress, the_board);
  }
  void report_iteration_end(int depth, const SearchProgress& progress) override {
    if (!protocol_state.quiet) send_iteration_end(depth, progress);
  }
  void report_current_move(Move move, int number) override {
    if (!protocol_state.quiet) send_current_move(move, number, the_board);
  }
  void report_statistics(const SearchStatistics& statistics) override {
    if (!protocol_state.quiet) send_statistics(statistics);
  }
  // Every line that waits, until one stops or ends the search.
  SearchPoll poll() override {
    protocol_state.asked = SearchPoll{};
    while (!protocol_state.asked.stop && !protocol_state.asked.quit && backend().has_input()) {
      if (backend().input_ended()) {
        on_input_ended_while_searching();
        break;
      }
      protocol_step();
    }
    return protocol_state.asked;
  }
};

NoDestructor<FrontEndHost> front_end_host;

}  // namespace

void engine_main() {
  random_seed(static_cast<unsigned>(calendar_time()));
  engine_print("Zemrak " ZEMRAK_VERSION " UCI by Harvane\n");
  the_options.reset();
  fixed_tables_init();
  strength_search_init();
  // A run after an earlier one in the same process (the plug-in loaded
  // again) releases what that one allocated.
  the_search.reset();
  tt_init(the_table);
  book_state_init();
  protocol_loop();
}

void protocol_loop() {
  protocol_state = ProtocolState{};
  // Commands, until "quit" or the end of input.
  for (;;) protocol_step();
}

// At the end of input a best move still held back is sent first.
void get_line(std::string& line) {
  if (my_file_read_line(line)) return;
  if (protocol_state.result_pending) send_held_result();
  end_engine_thread(0);
}

void protocol_step() {
  // One line, its line end removed, any length; logged as it came, then
  // normalised, then the first matching command acts.
  std::string line;
  get_line(line);
  backend().log_input(line.c_str());
  normalise_line(line);
  dispatch(line.data());
  // Outside the dispatch, so that the search's poll can dispatch in turn.
  if (protocol_state.go_requested) {
    protocol_state.go_requested = false;
    parse_go(line.data());
  }
}

void protocol_init() {
  if (protocol_state.init_done) return;
  protocol_state.init_done = true;
  // The book, if wanted: opened once, later option changes have no effect.
  if (the_options.get(opt::OWN_BOOK)) book_open(the_options.get(opt::BOOK_FILE));
  tt_alloc(the_table, the_options.requested(opt::HASH));
  // The weights are read once, here.
  startup_tables_init(eval_weights_from_options());
  the_search = std::make_unique<SearchThreads>(the_table, front_end_host.get());
  the_search->set_count(search_threads_from_options());
  // The game starts from the start position, set up on the finished tables.
  board_from_fen(the_board, STARTPOS_FEN);
  the_history.clear();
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
