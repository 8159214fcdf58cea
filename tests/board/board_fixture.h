// Shared by the board tests: start-up tables, boards from FEN, fatal paths.
#pragma once

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/fen.h"
#include "board/makemove.h"
#include "board/move.h"
#include "board/movegen.h"
#include "board/tables_init.h"
#include "eval/pst.h"
#include "runtime/engine_thread.h"
#include "runtime/test_backend.h"
#include "support/test_board.h"

inline Move parse(const Board& board, const char* text) { return move_parse(text, board); }

// Texts of a list, in its order.
inline std::vector<std::string> move_texts(const MoveList& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.size; ++i) {
    char text[MOVE_TEXT_SIZE];
    move_to_text(list.move[i], text, sizeof text);
    texts.push_back(text);
  }
  return texts;
}

// Runs body with a test back end; returns the error text if body ended the
// engine, or "(no fatal error)" if it returned.
template <typename Body>
std::string fatal_text(Body body) {
  test_board_startup();
  TestBackend backend;
  BackendScope scope(backend);
  try {
    body();
  } catch (const EngineThreadExit& exit) {
    EXPECT_EQ(exit.code, 1);
    return backend.errors();
  }
  return "(no fatal error)";
}

inline constexpr const char* START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
inline constexpr const char* KIWIPETE_FEN =
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

// Square by name, for readable fixtures.
inline Square sq(const char* name) { return square_parse(name); }

struct WalkStart {
  const char* fen;
  bool chess960;
};

// Start positions of the random-game tests: the opening, Kiwipete, two
// positions rich in promotions, castling and en passant, and Chess960 starts
// where the king castles onto its rook, stays where it is or stands between
// two rooks with nothing else on the back rank.
inline constexpr WalkStart WALK_STARTS[] = {
    {START_FEN, false},
    {KIWIPETE_FEN, false},
    {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", false},
    {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", false},
    {"nbbqrkrn/pppppppp/8/8/8/8/PPPPPPPP/NBBQRKRN w GEge - 0 1", true},
    {"rbbqnnkr/pppppppp/8/8/8/8/PPPPPPPP/RBBQNNKR w HAha - 0 1", true},
    {"r1k4r/pppppppp/8/8/8/8/PPPPPPPP/R1K4R w HAha - 0 1", true},
};

// Plays `games` random games, game g from starts[g % starts.size()], each for up
// to `plies` plies or until no legal move is left, drawing every move as
// legal.move[random() % legal.size] from std::mt19937(seed). Before each draw
// calls visit(board, legal, game), with legal the position's legal list (the
// visitor may play moves if it takes them back). Takes every move back at the
// end of a game. Stops at the first fatal failure, as an ASSERT in a plain loop
// would end the test.
template <typename Visit>
void random_walks(unsigned seed, int games, int plies, std::span<const WalkStart> starts,
                  Visit visit) {
  std::mt19937 random(seed);
  std::vector<UndoRecord> records(plies);
  std::vector<Move> moves(plies);
  for (int game = 0; game < games; ++game) {
    const WalkStart& start = starts[game % starts.size()];
    Board board = board_of(start.fen, start.chess960);
    int depth = 0;
    for (; depth < plies; ++depth) {
      MoveList legal;
      gen_legal(legal, board);
      visit(board, legal, game);
      if (::testing::Test::HasFatalFailure()) return;
      if (legal.size == 0) break;
      moves[depth] = legal.move[random() % legal.size];
      play_move(board, moves[depth], records[depth]);
    }
    while (depth > 0) {
      --depth;
      take_back_move(board, moves[depth], records[depth]);
    }
  }
}
