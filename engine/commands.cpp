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
#include "engine/options.h"
#include "engine/protocol.h"
#include "runtime/backend.h"
#include "runtime/shims.h"
#include "search/limits.h"
#include "search/output.h"
#include "search/records.h"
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

void read_go_arguments(char* line, GoArguments& go) {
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
        read_int64(argument);
        break;
      case GoWord::PONDER:
        go.ponder = true;
        break;
      case GoWord::SEARCHMOVES:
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

// The game-end tests of a received position, in the order they are reported.
void report_finished_game(Board& board) {
  if (board_stalemated(board)) return report_game_over(u"1/2-1/2", u"Stalemate");
  if (board_third_repetition(board) || board_fifty_moves(board))
    return report_game_over(u"1/2-1/2", u"Draw by repetition");
  if (board_checkmated(board)) {
    if (board.side_to_move == WHITE) return report_game_over(u"0-1", u"White is mate");
    return report_game_over(u"1-0", u"Black is mate");
  }
}

}  // namespace

void parse_go(char* line) {
  // 1. No host, or its game is over: no search, no output.
  if (!backend().host_present() || backend().host_game_over()) return;

  // 2.-3. The arguments.
  GoArguments go;
  read_go_arguments(line, go);

  // 4.-11. Fresh search records and the limits.
  search_reset();
  limits_from_go(go, search_limits.board.side_to_move, option_get_bool("Ponder"), search_limits);

  // 12.-13. Search; "stop" and "ponderhit" arrive through the periodic check.
  protocol_state.searching = true;
  protocol_state.hold_result = search_limits.infinite;
  protocol_state.result_pending = false;
  search_run();
  progress_update();

  // 14. The best move now, or when "stop" or "ponderhit" asks for it.
  protocol_state.searching = false;
  protocol_state.result_pending = protocol_state.hold_result;
  if (!protocol_state.result_pending) send_search_result();
}

void parse_position(char* line) {
  // 1.-2. The FEN text ends where the move list begins.
  char* fen = std::strstr(line, "fen ");
  char* moves = std::strstr(line, "moves ");
  const char* fen_text = STARTPOS_FEN;
  if (fen != nullptr) {
    fen_text = fen + std::strlen("fen ");
    if (moves != nullptr) moves[-1] = '\0';
  }

  // 3. The position; one that cannot be read or set up is refused and the
  // engine keeps the position it had.
  Board& board = search_limits.board;
  char why[200];
  if (!fen_read(board, fen_text, why, sizeof why)) {
    send_line("info string %s", why);
    return;
  }

  // 4. The moves, up to the first word that is not a legal move here: the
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
      UndoRecord undo;
      play_move(board, move, undo);
      ++played;
      p += length;
      while (*p == ' ') ++p;
    }
  }

  // 5. A finished game is reported.
  report_finished_game(board);
}

void parse_setoption(char* line) {
  // 1. "name " must come before "value "; anything else is ignored.
  char* name = std::strstr(line, "name ");
  char* value = std::strstr(line, "value ");
  if (name == nullptr || value == nullptr || name >= value) return;
  // 2. The name runs up to the space before "value ".
  value[-1] = '\0';
  name += std::strlen("name ");
  value += std::strlen("value ");
  // 3. An unknown name is ignored.
  option_set(name, value);
  // 4. A new "Hash" once the table exists: re-allocate it at the new size.
  if (protocol_state.init_done && string_equal_nocase(name, "Hash") &&
      option_get_int("Hash") >= 4) {
    tt_free(the_table);
    tt_alloc(the_table);
  }
}

void send_search_result() {
  const SearchProgress& p = search_progress;
  send_line("info time %.0f nodes %lld nps %.0f cpuload %.0f", p.time * 1000.0,
            static_cast<long long>(p.nodes), p.speed, p.cpu * 1000.0);
  tt_report_fill(the_table);

  // Every "go" gets its answer; without a legal move it is "(none)".
  if (best_line.move == MOVE_NONE) {
    send_line("bestmove (none)");
    return;
  }
  char move[256], ponder[256];
  move_to_text(best_line.move, move, sizeof move);
  if (best_line.move == best_line.pv[0] && move_is_valid(best_line.pv[1])) {
    move_to_text(best_line.pv[1], ponder, sizeof ponder);
    send_line("bestmove %s ponder %s", move, ponder);
  } else {
    send_line("bestmove %s", move);
  }
}

void report_game_over(const char16_t* result, const char16_t* reason) {
  if (backend().host_present()) backend().report_game_over(result, reason);
}
