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
#include "engine/uci_output.h"
#include "eval/startup.h"
#include "runtime/backend.h"
#include "runtime/shims.h"
#include "runtime/version.h"
#include "search/strength.h"

namespace {

bool busy(const Engine& e) { return e.state.searching || e.state.result_pending; }

// Sends the best move held back after an infinite or ponder search.
void send_held_result(Engine& e) {
  send_search_result(e);
  e.state.result_pending = false;
}

void on_debug(Engine&, char*) {}

void on_go(Engine& e, char*) {
  if (busy(e)) return;
  protocol_init(e);
  e.state.go_requested = true;
}

void on_isready(Engine& e, char*) {
  if (!busy(e)) protocol_init(e);
  send_line("readyok");
}

void on_ponderhit(Engine& e, char*) {
  if (e.state.searching) {
    e.state.hold_result = false;
    e.state.infinite = false;
    e.state.asked.ponder_hit = true;
  } else if (e.state.result_pending) {
    send_held_result(e);
  }
}

void on_position(Engine& e, char* line) {
  if (busy(e)) return;
  protocol_init(e);
  parse_position(e, line);
}

// During a search the search ends first; the engine thread ends when it has.
void on_quit(Engine& e, char*) {
  if (e.state.searching) {
    e.state.asked.quit = true;
    return;
  }
  end_engine_thread(0);
}

void on_setoption(Engine& e, char* line) {
  if (busy(e)) return;
  parse_setoption(e, line);
}

void on_stop(Engine& e, char*) {
  if (e.state.searching) {
    e.state.asked.stop = true;
    e.state.hold_result = false;
  } else if (e.state.result_pending) {
    send_held_result(e);
  }
}

void on_uci(Engine& e, char*) {
  send_line("id name Zemrak " ZEMRAK_VERSION);
  send_line("id author Harvane");
  e.options.announce();
  send_line("uciok");
}

void on_ucinewgame(Engine& e, char*) {
  if (busy(e)) return;
  if (e.state.init_done) {
    tt_clear(e.table);
    if (e.search) e.search->clear_eval_cache();
  }
}

// The end of the console's input arrived during a search: a GUI that closes
// the pipe expects the engine to go, so the search stops at once, whatever
// its limits, and sends its best move; the next read then ends the engine.
void on_input_ended_while_searching(Engine& e) {
  e.state.hold_result = false;
  e.state.asked.stop = true;
}

// PREFIX: the line begins with the literal; EXACT: it is the literal; WORD:
// either the literal alone or the literal, a space and more.
enum class Match { PREFIX, EXACT, WORD };

struct Command {
  Match match;
  const char* literal;
  void (*action)(Engine& e, char* line);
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
// During a search its poll reads the lines with SEARCH_COMMANDS instead (below):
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

void dispatch(Engine& e, char* line) {
  for (const Command& c : COMMANDS)
    if (matches(c, line)) return c.action(e, line);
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

// At the end of input a best move still held back is sent first.
void read_line(Engine& e, std::string& line) {
  if (my_file_read_line(line)) return;
  if (e.state.result_pending) send_held_result(e);
  end_engine_thread(0);
}

// One line, its line end removed, any length; logged as it came, then
// normalised.
std::string next_line(Engine& e) {
  std::string line;
  read_line(e, line);
  backend().log_input(line.c_str());
  normalise_line(line);
  return line;
}

// What a running search hears: the commands that are accepted during a
// search, read by the search's poll. Every other line is dropped, as the
// command table drops it while busy; "go" is never run from inside a search.
constexpr Command SEARCH_COMMANDS[] = {
    {Match::EXACT, "isready", on_isready}, {Match::EXACT, "ponderhit", on_ponderhit},
    {Match::EXACT, "quit", on_quit},       {Match::EXACT, "stop", on_stop},
    {Match::EXACT, "uci", on_uci},
};

// The front end as the search's host: the search's events go out as UCI
// lines (none while quiet), and its poll reads the commands that have arrived.
class FrontEndHost : public SearchHost {
 public:
  explicit FrontEndHost(Engine& engine) : e(engine) {}
  void report_iteration_start(int depth) override {
    if (!e.state.quiet) send_iteration_start(depth);
  }
  void report_line(const BestLine& line, const SearchProgress& progress) override {
    if (!e.state.quiet) send_best_line(line, progress, e.game.board);
  }
  void report_iteration_end(int depth, const SearchProgress& progress) override {
    if (!e.state.quiet) send_iteration_end(depth, progress);
  }
  void report_current_move(Move move, int number) override {
    if (!e.state.quiet) send_current_move(move, number, e.game.board);
  }
  void report_statistics(const SearchStatistics& statistics) override {
    if (!e.state.quiet) send_statistics(statistics);
  }
  // Every line that waits, until one stops or ends the search.
  SearchPoll poll() override {
    e.state.asked = SearchPoll{};
    while (!e.state.asked.stop && !e.state.asked.quit && backend().has_input()) {
      if (backend().input_ended()) {
        on_input_ended_while_searching(e);
        break;
      }
      std::string line = next_line(e);
      for (const Command& c : SEARCH_COMMANDS)
        if (matches(c, line.c_str())) {
          c.action(e, line.data());
          break;
        }
    }
    return e.state.asked;
  }

 private:
  Engine& e;
};

}  // namespace

Engine::Engine() : host(std::make_unique<FrontEndHost>(*this)) {
  options.reset();
  tt_init(table);
}

Engine::~Engine() {
  search.reset();  // it reads the table and reports to the host
  tt_free(table);
}

void Engine::run() {
  random_seed(static_cast<unsigned>(calendar_time()));
  engine_print("Zemrak " ZEMRAK_VERSION " UCI by Harvane\n");
  fixed_tables_init();
  strength_random.state = strength_seed();
  // Commands, until "quit" or the end of input. "go" runs after its dispatch,
  // with the line it came on.
  for (;;) {
    std::string line = next_line(*this);
    dispatch(*this, line.data());
    if (state.go_requested) {
      state.go_requested = false;
      parse_go(*this, line.data());
    }
  }
}

void protocol_init(Engine& e) {
  if (e.state.init_done) return;
  e.state.init_done = true;
  // The book, if wanted: opened once, later option changes have no effect.
  if (e.options.get(opt::OWN_BOOK)) e.book.open(e.options.get(opt::BOOK_FILE));
  tt_alloc(e.table, e.options.requested(opt::HASH));
  // The weights are read once, here: each search's evaluation context builds
  // its piece-square table from them.
  const EvalWeights weights = eval_weights_from_options(e.options);
  e.search = std::make_unique<SearchThreads>(e.table, *e.host);
  e.search->set_eval_scales(eval_scales(weights));
  e.search->set_count(search_threads_from_options(e.options));
  // The game starts from the start position.
  board_from_fen(e.game.board, STARTPOS_FEN);
  e.game.history.clear();
}

void send_line(const char* format, ...) {
  // On the stack: a line from the search's poll comes within the room its
  // stack budget leaves.
  char text[4096];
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
