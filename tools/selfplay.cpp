// zemrak-tune selfplay: games of the engine against itself at a fixed node
// budget from varied openings, written as quiet positions labelled with the
// game's result (the tuner's data).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/fen.h"
#include "board/gamestate.h"
#include "board/key_history.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "eval/draw.h"
#include "eval/startup.h"
#include "runtime/shims.h"
#include "search/search.h"
#include "search/tt.h"
#include "tools/positions.h"
#include "tools/tune_commands.h"

namespace {

struct SelfplayOptions {
  const char* openings = nullptr;
  const char* out = nullptr;
  int games = 1000;
  std::int64_t nodes = 8000;
  unsigned seed = 1;
  int random_plies = 6;
  int hash_mb = 16;
};

// Adjudication: a side this far ahead for RESIGN_PLIES plies in a row has
// won; a score this near 0 for DRAW_PLIES plies after DRAW_FROM_PLY is a draw.
constexpr int RESIGN_SCORE = 1000, RESIGN_PLIES = 6;
constexpr int DRAW_SCORE = 8, DRAW_PLIES = 12, DRAW_FROM_PLY = 80;
constexpr int MAX_PLIES = 400;
// Positions this near a mate tell nothing about the evaluation.
constexpr int MATE_NEAR = 2000;
// A start after the random plies that the engine scores beyond this is lopsided: drawn again.
constexpr int START_SCORE_MAX = 250;

void selfplay_usage() {
  std::fprintf(stderr,
               "Usage: zemrak-tune selfplay --openings EPD --out FILE [--games N] [--nodes N]\n"
               "         [--seed S] [--random-plies N] [--hash MB]\n"
               "Plays N games (default 1000) at N nodes a move (default 8000), each from an\n"
               "opening of EPD (shuffled by the seed) and up to --random-plies random moves\n"
               "(default 6), and appends the quiet positions with the result to FILE.\n");
}

bool parse_selfplay(int argc, char** argv, SelfplayOptions& o) {
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    auto number = [&](long long lo, long long hi, long long& out) {
      char* end = nullptr;
      if (!v) return false;
      out = std::strtoll(v, &end, 10);
      ++i;
      return *end == '\0' && out >= lo && out <= hi;
    };
    long long n = 0;
    if (!std::strcmp(a, "--openings") && v) {
      o.openings = v, ++i;
    } else if (!std::strcmp(a, "--out") && v) {
      o.out = v, ++i;
    } else if (!std::strcmp(a, "--games")) {
      if (!number(1, 100000000, n)) return false;
      o.games = static_cast<int>(n);
    } else if (!std::strcmp(a, "--nodes")) {
      if (!number(1, 1000000000, n)) return false;
      o.nodes = n;
    } else if (!std::strcmp(a, "--seed")) {
      if (!number(0, 0xFFFFFFFF, n)) return false;
      o.seed = static_cast<unsigned>(n);
    } else if (!std::strcmp(a, "--random-plies")) {
      if (!number(0, 40, n)) return false;
      o.random_plies = static_cast<int>(n);
    } else if (!std::strcmp(a, "--hash")) {
      if (!number(1, 4096, n)) return false;
      o.hash_mb = static_cast<int>(n);
    } else {
      return false;
    }
  }
  return o.openings && o.out;
}

// The openings' FENs: the first four fields of each EPD line, with clocks added.
std::vector<std::string> read_openings(const char* path) {
  std::vector<std::string> out;
  FILE* f = std::fopen(path, "r");
  if (!f) return out;
  char line[1024];
  while (std::fgets(line, sizeof line, f)) {
    if (line[0] == '#' || line[0] == '\n') continue;
    std::string fen;
    int fields = 0;
    for (char* p = std::strtok(line, " \t\r\n"); p && fields < 4;
         p = std::strtok(nullptr, " \t\r\n")) {
      if (fields++) fen += ' ';
      fen += p;
    }
    Board board;
    char why[160];
    if (fields == 4 && fen_read(board, (fen + " 0 1").c_str(), why, sizeof why))
      out.push_back(fen + " 0 1");
  }
  std::fclose(f);
  return out;
}

class Player {
 public:
  explicit Player(const SelfplayOptions& o) : options_(o) {
    tt_alloc(table_, o.hash_mb);
    search_ = std::make_unique<Search>(table_, silent_);
  }
  ~Player() {
    search_.reset();
    tt_free(table_);
  }

  void new_game() {
    tt_clear(table_);
    search_->clear_caches();
  }

  SearchResult think(const Game& game, const MoveList& moves) {
    SearchLimits limits;
    limits.node_limited = true;
    limits.node_limit = options_.nodes;
    SearchRequest request{game.board, moves, limits, SearchParams{}};
    request.history = &game.history;
    return search_->run(request);
  }

  // The end of the quiescence search's best line from board: the position
  // once the captures have settled. False when it is in check.
  bool settled(const Board& board, Board& leaf) {
    board_copy(leaf, board);
    search_->eval.claim(leaf);
    search_->prepare(SearchParams{});
    Move pv[HEIGHT_MAX];
    search_->quiesce(leaf, -VALUE_INF, VALUE_INF, 0, 1, pv);
    for (int i = 0; pv[i] != MOVE_NONE; ++i) {
      UndoRecord undo;
      play_move(leaf, pv[i], undo);
    }
    return !board_in_check(leaf);
  }

  MaterialTable& material() { return search_->eval.material; }

 private:
  const SelfplayOptions& options_;
  TranspositionTable table_{};
  SearchHost silent_;
  std::unique_ptr<Search> search_;
};

// Random legal plies from the opening; false when one side has no move.
bool random_start(Game& game, int plies, std::mt19937& rng) {
  for (int i = 0; i < plies; ++i) {
    MoveList moves;
    gen_legal(moves, game.board);
    if (moves.size == 0) return false;
    game.play(moves.move[std::uniform_int_distribution<int>(0, moves.size - 1)(rng)]);
  }
  return true;
}

struct GameRecord {
  std::vector<std::string> fens;
  GameResult result = RESULT_DRAW;
};

// One game from start; the quiet positions met on the way and the result.
void play_game(Player& player, const Game& start, GameRecord& game) {
  auto played = std::make_unique<Game>(start);
  const Board& board = played->board;
  auto leaf = std::make_unique<Board>();
  player.new_game();
  int resign_run = 0, resign_sign = 0, draw_run = 0;
  std::set<std::string> seen;
  for (int ply = 0;; ++ply) {
    MoveList moves;
    gen_legal(moves, played->board);
    if (moves.size == 0) {
      game.result = !board_in_check(board)        ? RESULT_DRAW
                    : board.side_to_move == WHITE ? RESULT_BLACK_WINS
                                                  : RESULT_WHITE_WINS;
      return;
    }
    if (board_fifty_moves(board) || board_third_repetition(board, played->history) ||
        recognize_draw(board, player.material()) || ply >= MAX_PLIES) {
      game.result = RESULT_DRAW;
      return;
    }
    const SearchResult r = player.think(*played, moves);
    const int white_value = board.side_to_move == WHITE ? r.value : -r.value;

    if (std::abs(r.value) < MATE_NEAR && !board_in_check(board) && player.settled(board, *leaf)) {
      char fen[FEN_BUFFER_SIZE];
      // Neighbouring positions often settle into the same one: kept once.
      if (fen_write(*leaf, fen, sizeof fen) && seen.insert(fen).second) game.fens.emplace_back(fen);
    }

    const int sign = white_value >= RESIGN_SCORE ? 1 : white_value <= -RESIGN_SCORE ? -1 : 0;
    resign_run = sign != 0 && sign == resign_sign ? resign_run + 1 : sign != 0;
    resign_sign = sign;
    if (resign_run >= RESIGN_PLIES) {
      game.result = sign > 0 ? RESULT_WHITE_WINS : RESULT_BLACK_WINS;
      return;
    }
    draw_run = ply >= DRAW_FROM_PLY && std::abs(white_value) <= DRAW_SCORE ? draw_run + 1 : 0;
    if (draw_run >= DRAW_PLIES) {
      game.result = RESULT_DRAW;
      return;
    }
    played->play(r.move);
  }
}

}  // namespace

int cmd_selfplay(int argc, char** argv) {
  SelfplayOptions o;
  if (!parse_selfplay(argc, argv, o)) {
    selfplay_usage();
    return 2;
  }
  fixed_tables_init();
  const std::vector<std::string> openings = read_openings(o.openings);
  if (openings.empty()) {
    std::fprintf(stderr, "zemrak-tune selfplay: no opening positions in %s\n", o.openings);
    return 1;
  }
  FILE* out = std::fopen(o.out, "a");
  if (!out) {
    std::fprintf(stderr, "zemrak-tune selfplay: cannot write %s\n", o.out);
    return 1;
  }
  std::mt19937 rng(o.seed);
  std::vector<int> order(openings.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);

  Player player(o);
  auto start = std::make_unique<Game>();
  long long positions = 0;
  int wins = 0, draws = 0, losses = 0;
  const double t0 = real_clock();
  for (int g = 0; g < o.games; ++g) {
    if (g % order.size() == 0) std::shuffle(order.begin(), order.end(), rng);
    // Draw random plies until the start is not lopsided.
    for (int attempt = 0;; ++attempt) {
      board_from_fen(start->board, openings[order[g % order.size()]].c_str());
      start->history.clear();
      const int plies = o.random_plies ? std::uniform_int_distribution<int>(o.random_plies / 2,
                                                                            o.random_plies)(rng)
                                       : 0;
      if (!random_start(*start, plies, rng)) continue;
      MoveList moves;
      gen_legal(moves, start->board);
      if (moves.size == 0) continue;
      player.new_game();
      if (attempt >= 20 || std::abs(player.think(*start, moves).value) <= START_SCORE_MAX) break;
    }
    GameRecord game;
    play_game(player, *start, game);
    for (const std::string& fen : game.fens)
      std::fprintf(out, "%s %s\n", fen.c_str(), result_text(game.result));
    positions += static_cast<long long>(game.fens.size());
    (game.result == RESULT_WHITE_WINS ? wins : game.result == RESULT_DRAW ? draws : losses)++;
    if ((g + 1) % 50 == 0 || g + 1 == o.games) {
      std::fflush(out);
      std::fprintf(stderr, "games %d/%d  positions %lld  white +%d =%d -%d  %.0f s\n", g + 1,
                   o.games, positions, wins, draws, losses, real_clock() - t0);
    }
  }
  std::fclose(out);
  return 0;
}
