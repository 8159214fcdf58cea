// The "go", "position" and "setoption" handlers and the search result.
#include "engine/commands.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "board/fen.h"
#include "board/gamestate.h"
#include "board/makemove.h"
#include "board/move.h"
#include "board/movegen.h"
#include "book/book.h"
#include "engine/options.h"
#include "engine/protocol.h"
#include "engine/search_options.h"
#include "engine/strength_search.h"
#include "engine/uci_output.h"
#include "runtime/backend.h"
#include "runtime/shims.h"
#include "search/limits.h"
#include "search/search.h"
#include "search/tt.h"

namespace {

// The "go" words and where their argument goes; the table is scanned in order.
enum class GoWord {
  BINC,
  BTIME,
  DEPTH,
  INFINITE,
  MATE,
  MOVESTOGO,
  MOVETIME,
  NODES,
  PONDER,
  SEARCHMOVES,
  WINC,
  WTIME
};
struct GoToken {
  const char* word;
  GoWord kind;
  bool needs_argument;
};
constexpr GoToken GO_TOKENS[] = {
    {"binc", GoWord::BINC, true},         {"btime", GoWord::BTIME, true},
    {"depth", GoWord::DEPTH, true},       {"infinite", GoWord::INFINITE, false},
    {"mate", GoWord::MATE, true},         {"movestogo", GoWord::MOVESTOGO, true},
    {"movetime", GoWord::MOVETIME, true}, {"nodes", GoWord::NODES, true},
    {"ponder", GoWord::PONDER, false},    {"searchmoves", GoWord::SEARCHMOVES, false},
    {"winc", GoWord::WINC, true},         {"wtime", GoWord::WTIME, true},
};

// Cuts the next word out of the line at single spaces; null at the end.
char* next_token(char*& cursor) {
  if (cursor == nullptr) return nullptr;
  char* word = cursor;
  char* space = std::strchr(cursor, ' ');
  if (space != nullptr) {
    *space = '\0';
    cursor = space + 1;
  } else {
    cursor = nullptr;
  }
  return word;
}

// The standard decimal conversion (leading digits, 0 when none), kept within
// the int range: a longer number must not wrap around to a negative one.
int read_int(const char* text) {
  const long long v = std::strtoll(text, nullptr, 10);
  return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

// Clocks beyond 2^31 ms (some GUIs send them for untimed games) stay long.
double milliseconds(const char* text) {
  return static_cast<double>(std::strtoll(text, nullptr, 10)) * 0.001;
}

// A clock that has run below zero still means "no time left", not "no clock".
double clock_seconds(const char* text) {
  const double t = milliseconds(text);
  return t < 0.0 ? 0.0 : t;
}

const GoToken* go_token(const char* word) {
  for (const GoToken& t : GO_TOKENS)
    if (std::strcmp(word, t.word) == 0) return &t;
  return nullptr;
}

// The move words after "searchmoves", up to the next "go" word: those that
// are legal moves here join the list.
char* read_search_moves(Board& board, char* word, char*& cursor, MoveList& chosen) {
  MoveList legal;
  gen_legal(legal, board);
  for (; word != nullptr && go_token(word) == nullptr; word = next_token(cursor)) {
    const Move move = move_parse(word, board);
    if (move != MOVE_NONE && list_contains(legal, move) && chosen.size < MOVE_LIST_CAPACITY) {
      chosen.move[chosen.size] = move;
      chosen.value[chosen.size++] = 0;
    }
  }
  return word;
}

// The legal moves that are in the chosen list, in the order of generation
// (which the root ordering starts from, whatever the order of the words).
void keep_chosen_moves(MoveList& moves, const MoveList& chosen) {
  for (int i = moves.size - 1; i >= 0; --i)
    if (!list_contains(chosen, moves.move[i])) list_remove_at(moves, i);
}

void read_go_arguments(Board& board, char* line, GoArguments& go, MoveList& search_moves) {
  char* cursor = line;
  next_token(cursor);  // "go"
  char* word = next_token(cursor);
  while (word != nullptr) {
    const GoToken* token = go_token(word);
    word = next_token(cursor);  // the next word, or this one's argument
    if (token == nullptr) continue;
    const char* argument = nullptr;
    if (token->needs_argument) {
      // A number that is missing (the line ends, or another word of the
      // table follows) counts as not given.
      if (word == nullptr || go_token(word) != nullptr) continue;
      argument = word;
      word = next_token(cursor);
    }
    switch (token->kind) {
      case GoWord::BINC:
        go.binc = milliseconds(argument);
        break;
      case GoWord::BTIME:
        go.btime = clock_seconds(argument);
        break;
      case GoWord::DEPTH:
        go.depth = read_int(argument);
        break;
      case GoWord::INFINITE:
        go.infinite = true;
        break;
      case GoWord::MATE:
        go.mate = read_int(argument);
        break;
      case GoWord::MOVESTOGO:
        go.movestogo = read_int(argument);
        break;
      case GoWord::MOVETIME:
        go.movetime = milliseconds(argument);
        break;
      case GoWord::NODES:
        go.nodes = read_int64(argument);
        break;
      case GoWord::PONDER:
        go.ponder = true;
        break;
      case GoWord::SEARCHMOVES:
        word = read_search_moves(board, word, cursor, search_moves);
        break;
      case GoWord::WINC:
        go.winc = milliseconds(argument);
        break;
      case GoWord::WTIME:
        go.wtime = clock_seconds(argument);
        break;
    }
  }
}

// A button's action. "Clear Hash": every table the searches fill starts
// empty again (before the first "isready" there are none yet).
void press_button(Engine& e, int index) {
  if (index == opt::CLEAR_HASH.index && e.state.init_done) {
    tt_clear(e.table);
    e.search->clear_caches();
  }
}

// The game-end tests of a received position, in the order they are reported.
void report_finished_game(Game& game) {
  Board& board = game.board;
  if (board_stalemated(board)) return report_game_over(u"1/2-1/2", u"Stalemate");
  if (board_third_repetition(board, game.history) || board_fifty_moves(board))
    return report_game_over(u"1/2-1/2", u"Draw by repetition");
  if (board_checkmated(board)) {
    if (board.side_to_move == WHITE) return report_game_over(u"0-1", u"White is mate");
    return report_game_over(u"1-0", u"Black is mate");
  }
}

}  // namespace

void parse_go(Engine& e, char* line) {
  // No host, or its game is over: no search, no output.
  if (!backend().host_present() || backend().host_game_over()) return;

  GoArguments go;
  MoveList chosen;
  chosen.size = 0;
  // A "go" without words searches until "stop".
  if (text_equal(line, "go")) go.infinite = true;
  read_go_arguments(e.game.board, line, go, chosen);
  SearchLimits limits;
  const SearchParams params = search_params_from_options(e.options);
  (params.modern ? limits_from_go_modern : limits_from_go)(go, e.game.board.side_to_move,
                                                           e.options.get(opt::PONDER), limits,
                                                           move_overhead_from_options(e.options));
  // Words that set no limit at all ("go" with unknown words, or only the
  // other side's clock) search until "stop" as well; like "go infinite" they
  // then also end when the input does, instead of never.
  if (!limits.depth_limited && !limits.time_limited && !limits.node_limited) limits.infinite = true;

  MoveList moves;
  gen_legal(moves, e.game.board);
  // "searchmoves" without a legal move among its words searches them all.
  const int legal_count = moves.size;
  if (chosen.size > 0) keep_chosen_moves(moves, chosen);
  const bool restricted = moves.size < legal_count;

  // The book answers a timed search, never an infinite or ponder one, and
  // only with a move the search may choose; not in Chess960, whose starts no
  // book covers.
  const bool book = e.options.get(opt::OWN_BOOK) && !e.options.get(opt::CHESS960);
  Move book_move = book && !limits.infinite ? e.book.choose_move(e.game.board) : MOVE_NONE;
  if (book_move != MOVE_NONE && restricted && !list_contains(moves, book_move))
    book_move = MOVE_NONE;

  // "stop", "ponderhit" and "quit" reach the search through its poll.
  e.state.searching = true;
  e.state.hold_result = limits.infinite;
  e.state.infinite = limits.infinite;
  e.state.result_pending = false;
  const SearchRequest request{
      e.game.board,   moves, limits, params, book_move, restricted, multipv_from_options(e.options),
      &e.game.history};
  // A limited engine plays its book moves as they are.
  e.result = e.options.get(opt::LIMIT_STRENGTH) && book_move == MOVE_NONE
                 ? strength_search(e, request)
                 : e.search->run(request);
  e.state.searching = false;
  if (e.result.quit) end_engine_thread(0);

  // The best move now, or when "stop" or "ponderhit" asks for it.
  e.state.result_pending = e.state.hold_result;
  if (!e.state.result_pending) send_search_result(e);
}

void parse_position(Engine& e, char* line) {
  // The FEN text ends where the move list begins.
  char* fen = std::strstr(line, "fen ");
  char* moves = std::strstr(line, "moves ");
  const char* fen_text = STARTPOS_FEN;
  if (fen != nullptr) {
    fen_text = fen + std::strlen("fen ");
    if (moves != nullptr) moves[-1] = '\0';
    if (fen_text == moves) fen_text = "";  // "fen moves ...": no FEN between them
  } else if (const std::size_t n = std::strlen(line); n >= 4 && text_equal(line + n - 4, " fen")) {
    fen_text = "";  // "position fen" with its FEN left out (the line end trimmed)
  }

  // A position that cannot be read or set up is refused and the engine keeps
  // the position it had.
  Board& board = e.game.board;
  char why[200];
  if (!fen_read(board, fen_text, why, sizeof why, e.options.get(opt::CHESS960))) {
    send_line("info string %s", why);
    return;
  }
  e.game.history.clear();

  // The moves, up to the first word that is not a legal move here: the
  // position reached so far is kept rather than corrupted.
  if (moves != nullptr) {
    char* p = moves + std::strlen("moves ");
    int played = 0;
    while (*p != '\0') {
      char word[6] = {};
      int length = 0;
      while (length < 4 && p[length] != '\0') ++length;
      std::memcpy(word, p, length);
      if (length == 4 && p[4] != ' ' && p[4] != '\0') word[length++] = p[4];
      MoveList legal;
      gen_legal(legal, board);
      const Move move = move_parse(word, board);
      if (length < 4 || move == MOVE_NONE || !list_contains(legal, move)) {
        char* end = std::strchr(p, ' ');
        if (end != nullptr) *end = '\0';
        send_line("info string illegal move %s: position kept after %d moves", p, played);
        break;
      }
      play_game_move(board, e.game.history, move);
      ++played;
      p += length;
      while (*p == ' ') ++p;
    }
  }

  report_finished_game(e.game);
}

void parse_setoption(Engine& e, char* line) {
  // "setoption name NAME [value VALUE]": the name is every word up to
  // "value", the value the rest of the line, as sent (a file name may hold
  // any spaces); other lines are ignored.
  constexpr const char* PREFIX = "setoption name ";
  if (!text_has_prefix(line, PREFIX)) return;
  char* name = line + std::strlen(PREFIX);
  const char* value = nullptr;
  if (char* at = std::strstr(name, " value "); at != nullptr) {
    *at = '\0';
    value = at + std::strlen(" value ");
  } else if (const std::size_t n = std::strlen(name);
             n >= 6 && text_equal(name + n - 6, " value")) {
    name[n - 6] = '\0';
    value = "";  // a cleared field ("value" ends the line)
  }

  const int index = Options::find(name);
  if (index < 0) {
    // A typo in a GUI's engine settings; the plug-in's host sets only names it knows.
    if (backend().console()) send_line("info string unknown option %s", name);
    return;
  }
  const OptionType type = OPTION_TABLE[index].type;
  if (type == OptionType::BUTTON) return press_button(e, index);
  // Without a value, or with an empty one for anything but a text, nothing
  // changes.
  if (value == nullptr || (*value == '\0' && type != OptionType::STRING)) return;
  e.options.set(index, value);
  // A new "Hash" from the smallest announced size on, once the table exists:
  // re-allocate it at the new size (a smaller value keeps the table).
  if (e.state.init_done && index == opt::HASH.index &&
      e.options.requested(opt::HASH) >= opt::HASH.row().min) {
    tt_free(e.table);
    tt_alloc(e.table, e.options.requested(opt::HASH));
    if (e.search) e.search->clear_eval_cache();
  }
  // A new thread count takes effect here, between searches.
  if (e.state.init_done && index == opt::THREADS.index)
    e.search->set_count(search_threads_from_options(e.options));
}

void send_search_result(const Engine& e) {
  const SearchResult& r = e.result;
  send_statistics({r.time, r.nodes, r.speed, r.cpu, tt_fill(e.table)});
  // Every "go" gets its answer; without a legal move it is "(none)".
  send_best_move(r.move, r.ponder, e.game.board);
}

void report_game_over(const char16_t* result, const char16_t* reason) {
  if (backend().host_present()) backend().report_game_over(result, reason);
}
