// zemrak eval [FEN]: the static evaluation of a position and the terms behind it.
#include <cstdio>
#include <string>

#include "apps/commands.h"
#include "apps/tool_backend.h"
#include "board/board.h"
#include "board/fen.h"
#include "engine/protocol.h"
#include "eval/context.h"
#include "eval/eval.h"
#include "eval/startup.h"
#include "runtime/backend.h"
#include "runtime/engine_thread.h"

namespace {

// Indexed by the trace's recog value, so the order here has to follow the numbering of those
// classes; a new class needs its name at the same place.
constexpr const char* CLASS_NAMES[] = {
    "none", "KK",   "KBK",  "KKB",  "KNK",   "KKN",   "KPK",   "KKP",   "KQKQ", "KQKP",
    "KPKQ", "KRKR", "KRKP", "KPKR", "KBKB",  "KBKP",  "KPKB",  "KBPK",  "KKBP", "KNKN",
    "KNKP", "KPKN", "KNPK", "KKNP", "KRPKR", "KRKRP", "KBPKB", "KBKBP",
};

// Indexed by term number. A name too many does not compile, but a missing one would leave a null
// pointer that the report then prints.
constexpr const char* TERM_NAMES[TERM_COUNT] = {
    "Material",    "Piece-square", "Pawn structure", "Piece activity",
    "King safety", "Passed pawns", "Trapped pieces",
};

// Where the material puts a position, in thirds of the scale: the word a
// reader looks for before the number.
const char* phase_name(int phase) {
  return phase < 86 ? "opening" : phase < 171 ? "middlegame" : "endgame";
}

// Passes the FEN to show_evaluation, which takes no arguments because engine_thread_body is given
// a plain function.
std::string eval_fen;

void show_evaluation() {
  const std::string& fen = eval_fen;
  fixed_tables_init();
  Board board;
  board_from_fen(board, fen.c_str());

  EvalContext context;  // the options' default weights
  context.claim(board);
  EvalTrace t;
  const int score = evaluate(board, context, &t);

  std::printf("Position: %s\n", fen.c_str());
  std::printf("Side to move: %s\n", board.side_to_move == WHITE ? "white" : "black");
  std::printf("Static evaluation: %d (side to move)\n\n", score);
  std::printf("%-16s %8s %8s   (White's view)\n", "Term", "Opening", "Endgame");
  int op = 0, eg = 0;
  for (int i = 0; i < TERM_COUNT; ++i) {
    std::printf("%-16s %8d %8d\n", TERM_NAMES[i], t.term[i][0], t.term[i][1]);
    op += t.term[i][0];
    eg += t.term[i][1];
  }
  std::printf("%-16s %8d %8d\n\n", "Total", op, eg);
  std::printf("Phase: %s (%d of 256; 0 = all the men, 256 = bare kings)\n", phase_name(t.phase),
              t.phase);
  std::printf("Endgame class: %s\n", CLASS_NAMES[t.recog]);
  std::printf("Scale factors: white %d/16, black %d/16\n", t.mul[WHITE], t.mul[BLACK]);
  if (t.drawn)
    std::printf("Both sides cannot win: evaluation stops at 0\n");
  else
    std::printf("Blended: %d, scaled and clamped: %d (White's view)\n", t.blended, t.white_score);
  std::printf("Final evaluation: %d\n", score);
}

}  // namespace

// Checks the FEN here, where a mistake gives a plain message and exit code 2, and only then runs
// the evaluation under the tool back end.
int cmd_eval(int argc, char** argv) {
  // The string outlives the call, so an earlier position has to be removed before the words are
  // joined.
  eval_fen.clear();
  for (int i = 1; i < argc; ++i) {
    if (i > 1) eval_fen += ' ';
    eval_fen += argv[i];
  }
  if (eval_fen.empty()) eval_fen = STARTPOS_FEN;
  fixed_tables_init();
  Board board;
  char why[200];
  if (!fen_read(board, eval_fen.c_str(), why, sizeof why)) {
    std::fprintf(stderr, "zemrak eval: %s\n", why);
    return 2;
  }
  ToolBackend tool;
  backend_install(&tool);
  const int code = engine_thread_body(show_evaluation);
  // Pushes out what the report left in the buffer before the back end is removed.
  std::fflush(stdout);
  backend_install(nullptr);
  return code;
}
