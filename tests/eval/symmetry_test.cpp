// A position and its colour-mirrored copy must evaluate alike, with material
// and pawn records that mirror each other: this catches most asymmetric slips
// in the tables and terms.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "board/makemove.h"
#include "board/movegen.h"
#include "eval_fixture.h"

namespace {

// If the file cannot be opened the list is empty; the random playout test then fails on its
// minimum count of checked positions.
std::vector<std::string> seed_positions() {
  std::vector<std::string> fens;
  std::ifstream in(ZEMRAK_TEST_DATA "/positions.epd");
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) fens.push_back(line);
  return fens;
}

// A new class that favours one colour needs its pair in this table, otherwise it is returned
// unchanged and its mirror is reported as a mismatch.
int mirrored_class(int recog) {
  // Classes come in colour pairs; the symmetric ones map to themselves.
  constexpr int PAIRS[][2] = {
      {EG_KBK, EG_KKB},   {EG_KNK, EG_KKN},     {EG_KPK, EG_KKP},     {EG_KQKP, EG_KPKQ},
      {EG_KRKP, EG_KPKR}, {EG_KBKP, EG_KPKB},   {EG_KBPK, EG_KKBP},   {EG_KNKP, EG_KPKN},
      {EG_KNPK, EG_KKNP}, {EG_KRPKR, EG_KRKRP}, {EG_KBPKB, EG_KBKBP},
  };
  for (const auto& p : PAIRS) {
    if (recog == p[0]) return p[1];
    if (recog == p[1]) return p[0];
  }
  return recog;
}

// Checks one position against its mirror; returns false (after reporting) on a mismatch.
bool check_mirror(const Board& b, const std::string& where) {
  const Board m = board_mirrored(b);
  MaterialInfo mb, mm;
  material_compute(mb, b);
  material_compute(mm, m);
  PawnInfo pb, pm;
  pawn_compute(pb, b);
  pawn_compute(pm, m);
  bool ok = true;
  auto expect = [&](bool cond, const char* what) {
    if (!cond) {
      ADD_FAILURE() << what << " not mirrored at " << where;
      ok = false;
    }
  };
  expect(mm.recog == mirrored_class(mb.recog), "class");
  expect(mm.flags == mb.flags && mm.phase == mb.phase, "flags/phase");
  expect(mm.cflags[0] == mb.cflags[1] && mm.cflags[1] == mb.cflags[0], "colour flags");
  expect(mm.mul[0] == mb.mul[1] && mm.mul[1] == mb.mul[0], "scale factors");
  expect(mm.opening == -mb.opening && mm.endgame == -mb.endgame, "material balance");
  expect(pm.opening == -pb.opening && pm.endgame == -pb.endgame, "pawn score");
  for (const Colour c : COLOURS) {
    expect(pm.flags[c] == pb.flags[~c], "pawn flags");
    expect(pm.passed_bits[c] == pb.passed_bits[~c], "passed files");
    expect(pm.single_file[c] == pb.single_file[~c], "single file");
  }
  EvalTrace tb, tm;
  const int eb = evaluate(b, eval_context(), &tb), em = evaluate(m, eval_context(), &tm);
  expect(eb == em, "evaluation");
  for (int t = 0; t < TERM_COUNT; ++t)
    expect(tb.term[t][0] == -tm.term[t][0] && tb.term[t][1] == -tm.term[t][1], "term");
  return ok;
}

TEST(EvalSymmetry, RandomPlayoutsMirror) {
  eval_test_init();
  // The fixed seed makes the playouts repeatable, so a reported position turns up again on the
  // next run.
  std::mt19937 rng(20261222);
  int checked = 0, failures = 0;
  for (const std::string& fen : seed_positions()) {
    for (int game = 0; game < 30 && failures < 5; ++game) {
      Board b = board_of(fen);
      for (int ply = 0; ply < 120; ++ply) {
        if (!check_mirror(b, fen_of(b))) ++failures;
        ++checked;
        MoveList list;
        gen_legal(list, b);
        // This comes after the check, so mates and stalemates are compared too, and before the
        // random choice, where an empty list would mean a remainder by zero.
        if (list.size == 0 || b.halfmove_clock >= 100) break;
        UndoRecord undo;
        play_move(b, list.move[rng() % list.size], undo);
      }
    }
  }
  EXPECT_GT(checked, 5000);
}

// Every position two plies from the seed positions, captures and promotions included.
TEST(EvalSymmetry, TwoPlyTreesMirror) {
  eval_test_init();
  int failures = 0;
  for (const std::string& fen : seed_positions()) {
    Board b = board_of(fen);
    MoveList first;
    gen_legal(first, b);
    // The failure limit is tested between first moves, so the replies to the current one are all
    // still checked.
    for (int i = 0; i < first.size && failures < 5; ++i) {
      UndoRecord u1;
      play_move(b, first.move[i], u1);
      MoveList second;
      gen_legal(second, b);
      for (int j = 0; j < second.size; ++j) {
        UndoRecord u2;
        play_move(b, second.move[j], u2);
        if (!check_mirror(b, fen_of(b))) ++failures;
        // Moves are taken back in reverse order, each with its own undo record, because both lists
        // are valid only for the position they were generated from.
        take_back_move(b, second.move[j], u2);
      }
      take_back_move(b, first.move[i], u1);
    }
  }
}

}  // namespace
