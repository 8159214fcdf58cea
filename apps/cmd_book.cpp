// zemrak book make|show|check: making and inspecting opening books in the
// standard 16-byte entry format.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "apps/book_verify.h"
#include "apps/commands.h"
#include "apps/tool_backend.h"
#include "board/fen.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/tables_init.h"
#include "book/book.h"
#include "book/book_check.h"
#include "book/book_format.h"
#include "book/book_maker.h"
#include "book/pgn.h"
#include "runtime/backend.h"
#include "runtime/engine_thread.h"

namespace {

// Used by book_show when no FEN is given or the word is startpos.
constexpr const char* START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

constexpr const char* USAGE =
    "Usage:\n"
    "  zemrak book make [OPTIONS] -o OUT.bin FILE...\n"
    "      FILE: PGN games, or an opening list in the ECO format (*.eco, or --eco)\n"
    "      --max-ply N        moves of the first N plies (default 16)\n"
    "      --min-games N      drop moves played in fewer games (default 1)\n"
    "      --weights MODE     games: games through the move (default);\n"
    "                         results: 2 per win, 1 per draw, 0 per loss\n"
    "      --only white|black only that side's moves\n"
    "      --eco / --pgn      read every FILE in that format\n"
    "      --verify-depth N   drop moves a depth-N search finds clearly losing\n"
    "      --verify-time MS   the same with MS milliseconds per search\n"
    "      --verify-margin CP how far below the best move a move may score (default 100)\n"
    "  zemrak book show [--book FILE] [FEN | startpos] [moves MOVE...]\n"
    "      the position's entries: move, weight, share\n"
    "  zemrak book check FILE\n"
    "      size, sort order, and every move legal where book moves lead\n";

// Returns 2 so that callers can pass it straight on as the exit code; failures to read or write a
// file give 1 instead.
int usage_error(const char* why) {
  std::fprintf(stderr, "zemrak book: %s\n%s", why, USAGE);
  return 2;
}

// Accepts only text that is a number to its last character, from low to 1000000, and leaves value
// untouched otherwise. "12x" fails because strtol stops at the x. A number too large for long
// comes back as the largest or smallest long, which the range test rejects too.
bool parse_int(const char* text, int low, int& value) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (!*text || *end || v < low || v > 1000000) return false;
  value = static_cast<int>(v);
  return true;
}

int book_make(int argc, char** argv) {
  BookTally tally;
  VerifyOptions verify;
  std::string out;
  std::vector<std::string> inputs;
  int forced_format = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool has_value = i + 1 < argc;
    const char* v = has_value ? argv[i + 1] : "";
    int n = 0;
    if (a == "-o" && has_value) {
      out = v, ++i;
    } else if (a == "--max-ply" && has_value && parse_int(v, 1, n)) {
      tally.options.max_ply = n, ++i;
    } else if (a == "--min-games" && has_value && parse_int(v, 1, n)) {
      tally.options.min_games = n, ++i;
    } else if (a == "--weights" && has_value &&
               (!std::strcmp(v, "games") || !std::strcmp(v, "results"))) {
      tally.options.weights = !std::strcmp(v, "games") ? BookWeights::GAMES : BookWeights::RESULTS,
      ++i;
    } else if (a == "--only" && has_value &&
               (!std::strcmp(v, "white") || !std::strcmp(v, "black"))) {
      tally.options.only_colour = !std::strcmp(v, "white") ? WHITE : BLACK, ++i;
    } else if (a == "--eco" || a == "--pgn") {
      forced_format =
          a == "--eco" ? static_cast<int>(GameFormat::ECO) : static_cast<int>(GameFormat::PGN);
    } else if (a == "--verify-depth" && has_value && parse_int(v, 1, n)) {
      verify.depth = n, ++i;
    } else if (a == "--verify-time" && has_value && parse_int(v, 1, n)) {
      verify.milliseconds = n, ++i;
    } else if (a == "--verify-margin" && has_value && parse_int(v, 0, n)) {
      verify.margin = n, ++i;
    } else if (!a.empty() && a[0] == '-') {
      return usage_error(("bad option or value: " + a).c_str());
    } else {
      inputs.push_back(a);
    }
  }
  if (out.empty()) return usage_error("no output file (-o OUT.bin)");
  if (inputs.empty()) return usage_error("no input file");

  for (const std::string& path : inputs) {
    const GameFormat format =
        forced_format >= 0 ? static_cast<GameFormat>(forced_format) : game_format_of_path(path);
    std::string error;
    const bool read = games_read_file(
        path.c_str(), format,
        [&](const PgnGame& game) {
          std::string why;
          int line = 0;
          if (!book_tally_game(tally, game, why, line)) {
            ++tally.games_skipped;
            std::fprintf(stderr, "warning: %s:%d: game skipped: %s\n", path.c_str(), line,
                         why.c_str());
          }
        },
        error);
    if (!read) {
      std::fprintf(stderr, "zemrak book: cannot read %s: %s\n", path.c_str(), error.c_str());
      return 1;
    }
  }
  std::printf("%d games read, %d skipped, %zu positions, %zu moves\n", tally.games_used,
              tally.games_skipped, tally.positions.size(), tally.moves.size());
  // A file that holds no game (a wrong file named) must not leave an empty
  // book that looks like a made one.
  if (tally.games_used == 0) {
    std::fprintf(stderr, "zemrak book: no game read from the input; %s not written\n", out.c_str());
    return 1;
  }

  if (verify.depth > 0 || verify.milliseconds > 0) {
    book_verify(tally, verify);
    const int removed = book_tally_prune_unreached(tally);
    if (removed)
      std::printf("removed %d moves of positions that only dropped moves led to\n", removed);
  }

  std::vector<BookEntry> entries = book_tally_entries(tally);
  std::string error;
  if (!book_entries_write(out.c_str(), entries, error)) {
    std::fprintf(stderr, "zemrak book: cannot write %s: %s\n", out.c_str(), error.c_str());
    return 1;
  }
  std::printf("%s: %zu entries, %zu bytes\n", out.c_str(), entries.size(),
              entries.size() * BOOK_ENTRY_SIZE);
  return 0;
}

// Sets up the position from the FEN and the moves, then looks up its hash in the book file. A
// position without entries is a normal answer with exit code 0, while a bad FEN gives 2 and an
// illegal move or a read error gives 1.
int book_show(int argc, char** argv) {
  std::string path = "book_small.bin";
  std::string fen;
  std::vector<std::string> moves;
  bool in_moves = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--book" && i + 1 < argc)
      path = argv[++i];
    else if (a.size() > 2 && a.compare(0, 2, "--") == 0)
      return usage_error(("bad option: " + a).c_str());
    else if (a == "moves")
      in_moves = true;
    else if (in_moves)
      moves.push_back(a);
    else  // a FEN may come as one word or as its six fields ("-" included)
      fen += (fen.empty() ? "" : " ") + a;
  }
  // The words of a FEN were joined with single spaces above, so a FEN given in quotes and one
  // given as separate arguments come out the same.
  if (fen.empty() || fen == "startpos") fen = START_FEN;
  path = book_resolve_path(path.c_str());
  Board board;
  char why[200];
  if (!fen_read(board, fen.c_str(), why, sizeof why)) {
    std::fprintf(stderr, "zemrak book: %s\n", why);
    return 2;
  }

  // Only the position's entries are read, found by halving over the file.
  BookFile book;
  std::string error;
  if (book_file_open(book, path.c_str(), error) != DataFileOpen::OPENED) {
    std::fprintf(stderr, "zemrak book: cannot read %s: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  for (const std::string& word : moves) {
    // The list is built anew for each word, because every move has to be legal in the position
    // that the moves before it led to.
    MoveList legal;
    gen_legal(legal, board);
    const Move move = move_parse(word.c_str(), board);
    // A move word has at most five characters, as in e7e8q, so longer words are refused whatever
    // move_parse makes of them.
    if (word.size() > 5 || move == MOVE_NONE || !list_contains(legal, move)) {
      std::fprintf(stderr, "zemrak book: illegal move %s\n", word.c_str());
      return 1;
    }
    UndoRecord record;
    play_move(board, move, record);
  }
  char text[FEN_BUFFER_SIZE];
  fen_write(board, text, sizeof text);
  std::printf("%s\nkey %016llx\n", text, static_cast<unsigned long long>(board.hash));

  std::vector<BookEntry> found;
  std::uint64_t total = 0;
  int first = 0;
  // The entries of one key stand side by side in a sorted file, so reading runs on from the first
  // match and stops at the first other key or the end of the file.
  bool read = book_file_find_first(book, board.hash, first, error);
  BookEntry entry;
  for (int i = first; read && i < book.entry_count; ++i) {
    read = book_file_entry(book, i, entry, error);
    if (!read || entry.key != board.hash) break;
    found.push_back(entry);
    total += entry.weight;
  }
  // Closed before the error test, so that the failing and the normal path both release the file.
  book_file_close(book);
  if (!read) {
    std::fprintf(stderr, "zemrak book: cannot read %s: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  if (found.empty()) {
    std::printf("not in the book (%s)\n", path.c_str());
    return 0;
  }
  for (const BookEntry& e : found) {
    // An entry whose move does not fit the position gives MOVE_NONE. It is still listed, with its
    // text taken from the raw book move, and its weight counts in the shares.
    const Move move = book_move_to_engine(e.move, board);
    char move_text[MOVE_TEXT_SIZE];
    if (move != MOVE_NONE)
      move_to_text(move, move_text, sizeof move_text);
    else
      book_move_text(e.move, move_text, sizeof move_text);
    // Weights 30 and 10 give shares of 75.00% and 25.00%. When all weights are 0 the total is 0
    // too, and the test avoids dividing by it.
    const double share = total ? 100.0 * e.weight / double(total) : 0.0;
    std::printf("%-6s weight %5u  %6.2f%%%s\n", move_text, e.weight, share,
                move == MOVE_NONE ? "  (not legal here: never played)" : "");
  }
  return 0;
}

// Written by the signal handler and read through control.stop while the check runs; volatile
// sig_atomic_t is a type that the language lets a handler write.
volatile std::sig_atomic_t interrupted = 0;

// Only sets the flag, since little else is allowed inside a signal handler; the check ends by
// itself and book_check reports it.
void on_interrupt(int) { interrupted = 1; }

// Progress on standard error for files of more than PROGRESS_ENTRIES: one
// line rewritten in place on a terminal, else a line at the start and after
// every tenth.
constexpr long PROGRESS_ENTRIES = 1L << 20;

// Remembers what was shown last, so that frequent calls of show print only now and then.
struct Progress {
  // Asks about standard error, where the progress goes, so redirecting the report on standard
  // output does not change its form.
  bool terminal = isatty(STDERR_FILENO) != 0;
  // Below any real tenth, so the first call prints even at 0%.
  int last_tenth = -1;
  std::chrono::steady_clock::time_point last_shown{};

  void show(long done, long total) {
    if (total < PROGRESS_ENTRIES) return;
    // Computed in double, so that 100 times the count cannot overflow where long has 32 bits.
    const int percent = static_cast<int>(100.0 * double(done) / double(total));
    if (terminal) {
      const auto now = std::chrono::steady_clock::now();
      // At most one update in 200 ms, but the last call gets through, because it prints 100% and
      // the newline that ends the rewritten line.
      if (done < total && now - last_shown < std::chrono::milliseconds(200)) return;
      last_shown = now;
      std::fprintf(stderr, "\rzemrak book: %3d%% read (%ld of %ld entries)%s", percent, done, total,
                   done == total ? "\n" : "");
    } else if (percent / 10 > last_tenth || done == total) {
      // At 37% the tenth is 3, and nothing more is printed until 40% makes it 4.
      last_tenth = percent / 10;
      std::fprintf(stderr, "zemrak book: %3d%% read (%ld of %ld entries)\n", percent, done, total);
    }
  }
};

// Replaces the SIGINT action for the length of the check, so that Ctrl-C ends it with a message
// instead of killing the process.
int book_check(int argc, char** argv) {
  if (argc != 2) return usage_error("check takes one book file");
  const std::string path = argv[1];
  Progress progress;
  BookCheckControl control;
  control.progress = [&](long done, long total) { progress.show(done, total); };
  control.stop = &interrupted;
  // Cleared before the handler is installed, so that an old interrupt cannot stop a new check.
  interrupted = 0;
  // The word struct is needed because a function has the same name. The empty braces zero both
  // objects, which leaves sa_flags at 0.
  struct sigaction action {
  }, previous{};
  action.sa_handler = on_interrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &previous);
  BookCheckReport r;
  std::string error;
  const BookCheckEnd end = book_check_file(path.c_str(), r, error, control);
  // Put back before any report is printed, so Ctrl-C has its former effect again from here on.
  sigaction(SIGINT, &previous, nullptr);
  if (end == BookCheckEnd::CANNOT_READ) {
    std::fprintf(stderr, "zemrak book: cannot read %s: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  if (end == BookCheckEnd::INTERRUPTED) {
    std::fprintf(stderr, "\nzemrak book: check of %s interrupted\n", path.c_str());
    // The shell convention for a program ended by a signal: 128 plus 2, the number of SIGINT.
    return 130;
  }
  // Whole entries plus the bytes left over give the file size: 3 entries of 16 bytes and 5
  // trailing bytes make 53.
  std::printf("%s: %ld entries, %ld bytes, %ld positions\n", path.c_str(), r.entries,
              r.entries * BOOK_ENTRY_SIZE + r.trailing_bytes, r.keys);
  std::printf("size:  %s\n", r.trailing_bytes ? "PROBLEM (not a multiple of 16 bytes)" : "ok");
  std::printf("order: %s\n", r.order_faults ? "PROBLEM (not sorted by key)" : "ok (sorted by key)");
  // Only a walk from the start position can tell legal, illegal and unreached entries apart, so
  // without one those counts are left out of the report.
  if (r.walked) {
    std::printf(
        "moves: %ld positions reached from the start, %ld entries checked, %ld illegal, %ld "
        "repeated\n",
        r.positions_reached, r.entries_checked, r.illegal_moves, r.duplicate_moves);
    std::printf("info:  %ld entries in positions no book line reaches, %ld of weight 0\n",
                r.unreached_entries, r.zero_weights);
  } else {
    std::printf("moves: not checked (the file is not sorted), %ld repeated\n", r.duplicate_moves);
    std::printf("info:  %ld entries of weight 0\n", r.zero_weights);
  }
  for (const std::string& problem : r.problems) std::printf("problem: %s\n", problem.c_str());
  std::printf("%s\n", r.ok() ? "no problems found" : "PROBLEMS FOUND");
  return r.ok() ? 0 : 1;
}

}  // namespace

int cmd_book(int argc, char** argv) {
  if (argc < 2) return usage_error("make, show or check?");
  ToolBackend tool_backend(false);  // the tool prints its own report
  backend_install(&tool_backend);
  board_tables_init();
  int code = 2;
  try {
    const std::string word = argv[1];
    const bool help = word == "--help" || word == "-h" || word == "help";
    if (help || (argc == 3 && (!std::strcmp(argv[2], "--help") || !std::strcmp(argv[2], "-h")))) {
      std::fputs(USAGE, stdout);
      code = 0;
    } else if (word == "make")
      code = book_make(argc - 1, argv + 1);
    else if (word == "show")
      code = book_show(argc - 1, argv + 1);
    else if (word == "check")
      code = book_check(argc - 1, argv + 1);
    else
      code = usage_error(("unknown book command: " + word).c_str());
  } catch (const EngineThreadExit& exit) {
    code = exit.code;
  }
  backend_install(nullptr);
  return code;
}
