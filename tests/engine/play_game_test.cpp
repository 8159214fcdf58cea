// Whole conversations with the console engine through pipes, as a GUI or a
// script holds them. Time limits are checked with generous bounds only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/fen.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/tables_init.h"
#include "engine/protocol.h"
#include "play_session.h"
#include "support/child_process.h"

namespace {

const std::string ZEMRAK = std::string(ZEMRAK_BIN_DIR) + "/zemrak";

// The move word of a "bestmove" line and of its "ponder" part.
std::string word_after(const std::string& line, const std::string& key) {
  const std::size_t at = line.find(key + " ");
  if (at == std::string::npos) return "";
  const std::size_t start = at + key.size() + 1;
  return line.substr(start, line.find(' ', start) - start);
}

// Whether the move text is legal after the moves from the start position
// (or from fen, in Chess960 notation with chess960).
bool legal_after(const std::vector<std::string>& moves, const std::string& text,
                 const char* fen = STARTPOS_FEN, bool chess960 = false) {
  static bool tables = (board_tables_init(), true);
  (void)tables;
  Board board;
  board_from_fen(board, fen, chess960);
  auto legal_here = [&board](const std::string& t) {
    MoveList list;
    gen_legal(list, board);
    const Move m = move_parse(t.c_str(), board);
    return m != MOVE_NONE && list_contains(list, m);
  };
  for (const std::string& m : moves) {
    if (!legal_here(m)) return false;
    UndoRecord undo;
    play_move(board, move_parse(m.c_str(), board), undo);
  }
  return legal_here(text);
}

std::string joined(const std::vector<std::string>& moves) {
  std::string s;
  for (const std::string& m : moves) s += " " + m;
  return s;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(text.substr(at, end - at));
  return lines;
}

std::string first_line(const std::string& text, const std::string& prefix) {
  for (const std::string& line : lines_of(text))
    if (line.compare(0, prefix.size(), prefix) == 0) return line;
  return "";
}

TEST(PlayGame, AGameOnTheClock) {
  PlaySession engine;
  engine.send("uci");
  ASSERT_EQ(engine.wait_for("uciok"), "uciok");
  engine.send("isready");
  ASSERT_EQ(engine.wait_for("readyok"), "readyok");
  engine.send("setoption name OwnBook value false");  // searched, not played from the book
  engine.send("ucinewgame");
  std::vector<std::string> moves;
  for (int ply = 0; ply < 8; ++ply) {
    engine.send("position startpos moves" + joined(moves));
    engine.send("go wtime 3000 btime 3000 winc 100 binc 100");
    const std::string line = engine.wait_for("bestmove ");
    ASSERT_FALSE(line.empty()) << "no answer at ply " << ply;
    const std::string move = word_after(line, "bestmove");
    ASSERT_TRUE(legal_after(moves, move)) << line << " after" << joined(moves);
    const std::string ponder = word_after(line, "ponder");
    moves.push_back(move);
    if (!ponder.empty()) {
      EXPECT_TRUE(legal_after(moves, ponder)) << line;
    }
  }
  EXPECT_GE(engine.count("info time "), 8);  // closing statistics of every search
  engine.send("quit");
  EXPECT_EQ(engine.exit_code(10), 0);
}

TEST(PlayGame, MovetimeIsKept) {
  PlaySession engine;
  engine.send("setoption name OwnBook value false");
  engine.send("position startpos moves e2e4");
  const double start = PlaySession::now();
  engine.send("go movetime 500");
  const std::string line = engine.wait_for("bestmove ");
  const double elapsed = PlaySession::now() - start;
  ASSERT_FALSE(line.empty());
  EXPECT_TRUE(legal_after({"e2e4"}, word_after(line, "bestmove"))) << line;
  EXPECT_GE(elapsed, 0.45);
  EXPECT_LT(elapsed, 10.0);
}

TEST(PlayGame, FixedDepthIsTheSameOnEveryRun) {
  const std::string input =
      "setoption name OwnBook value false\nposition startpos moves d2d4 g8f6\ngo depth 6\n";
  const ChildResult first = run_program({ZEMRAK}, input, {"bestmove "});
  const ChildResult second = run_program({ZEMRAK}, input, {"bestmove "});
  ASSERT_EQ(first.code, 0);
  const std::string depth_line = first_line(first.out, "info depth 6 seldepth");
  ASSERT_FALSE(depth_line.empty()) << first.out;
  const std::string nodes = word_after(depth_line, "nodes");
  EXPECT_EQ(word_after(first_line(second.out, "info depth 6 seldepth"), "nodes"), nodes);
  const std::string best = first_line(first.out, "bestmove ");
  EXPECT_EQ(first_line(second.out, "bestmove "), best);
  EXPECT_TRUE(legal_after({"d2d4", "g8f6"}, word_after(best, "bestmove"))) << best;
  EXPECT_EQ(first_line(first.out, "info depth 7"), "");  // the depth limit is the last iteration
}

TEST(PlayGame, InfiniteSearchAnswersIsreadyAndWaitsForStop) {
  PlaySession engine;
  engine.send("position startpos");
  engine.send("go infinite");
  ASSERT_FALSE(engine.wait_for("info depth 3").empty());
  engine.send("isready");
  EXPECT_EQ(engine.wait_for("readyok", 10), "readyok");
  engine.drain(0.3);
  EXPECT_EQ(engine.count("bestmove"), 0);
  engine.send("stop");
  const std::string line = engine.wait_for("bestmove ", 10);
  EXPECT_TRUE(legal_after({}, word_after(line, "bestmove"))) << line;
  // The closing statistics come just before the best move.
  ASSERT_GE(engine.lines.size(), 3u);
  const std::size_t n = engine.lines.size();
  EXPECT_EQ(engine.lines[n - 3].rfind("info time ", 0), 0u);
  EXPECT_EQ(engine.lines[n - 2].rfind("info hashfull ", 0), 0u);
}

TEST(PlayGame, AFinishedInfiniteSearchHoldsItsMove) {
  // One legal move, then bare kings: every iteration is trivial, so the
  // search reaches its last depth by itself and must still wait for "stop".
  PlaySession engine;
  engine.send("position fen 7k/8/8/8/8/8/6q1/7K w - - 0 1");
  engine.send("go infinite");
  ASSERT_FALSE(engine.wait_for("info depth 63 seldepth").empty());
  engine.drain(0.3);
  EXPECT_EQ(engine.count("bestmove"), 0);
  engine.send("go depth 1");  // refused while a result is held
  engine.send("stop");
  EXPECT_EQ(engine.wait_for("bestmove", 10), "bestmove h1g2");
  engine.send("stop");  // nothing is pending any more
  engine.send("isready");
  EXPECT_EQ(engine.wait_for("readyok", 10), "readyok");
  EXPECT_EQ(engine.count("bestmove"), 1);
}

TEST(PlayGame, PonderhitLetsThePonderSearchEndOnItsClock) {
  PlaySession engine;
  engine.send("setoption name Ponder value true");
  engine.send("position startpos moves e2e4 e7e5");
  engine.send("go ponder wtime 10000 btime 10000");
  ASSERT_FALSE(engine.wait_for("info depth 4").empty());
  engine.drain(0.5);
  EXPECT_EQ(engine.count("bestmove"), 0);  // pondering ignores the clock
  engine.send("ponderhit");
  const std::string line = engine.wait_for("bestmove ", 20);
  EXPECT_TRUE(legal_after({"e2e4", "e7e5"}, word_after(line, "bestmove"))) << line;

  // A ponder search that ends by itself holds its move until "ponderhit".
  engine.send("position fen 7k/8/8/8/8/8/6q1/7K w - - 0 1");
  engine.send("go ponder wtime 10000 btime 10000");
  ASSERT_FALSE(engine.wait_for("info depth 63 seldepth").empty());
  engine.drain(0.3);
  EXPECT_EQ(engine.count("bestmove"), 1);
  engine.send("ponderhit");
  EXPECT_EQ(engine.wait_for("bestmove", 10), "bestmove h1g2");
}

TEST(PlayGame, AClockBeyondTwoToThe31MillisecondsIsALongClock) {
  // 3,000,000,000 ms each: about a day and a half per move, not an empty clock.
  PlaySession engine;
  engine.send("setoption name OwnBook value false");
  engine.send("position startpos");
  engine.send("go wtime 3000000000 btime 3000000000");
  EXPECT_FALSE(engine.wait_for("info depth 6").empty());
  EXPECT_EQ(engine.count("bestmove"), 0);
  engine.send("stop");
  EXPECT_TRUE(legal_after({}, word_after(engine.wait_for("bestmove ", 10), "bestmove")));
}

TEST(PlayGame, QuitDuringASearchEndsPromptly) {
  PlaySession engine;
  engine.send("position startpos");
  engine.send("go infinite");
  ASSERT_FALSE(engine.wait_for("info depth 3").empty());
  engine.send("quit");
  EXPECT_EQ(engine.exit_code(5), 0);
}

TEST(PlayGame, EndOfInputStopsAnInfiniteSearchAndPrintsItsMove) {
  const ChildResult r = run_program({ZEMRAK}, "position startpos\ngo infinite\n");
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(legal_after({}, word_after(first_line(r.out, "bestmove "), "bestmove"))) << r.out;

  // A move held after an infinite search that ended by itself is sent too.
  const ChildResult held =
      run_program({ZEMRAK}, "position fen 7k/8/8/8/8/8/6q1/7K w - - 0 1\ngo infinite\n");
  EXPECT_EQ(held.code, 0);
  EXPECT_EQ(first_line(held.out, "bestmove"), "bestmove h1g2") << held.out;
}

// A GUI that closes the pipe expects the engine to go: a search under any
// limit, on one thread or four, stops at once with its best move and the
// engine ends (these searches would run for many seconds or for ever).
TEST(PlayGame, EndOfInputEndsABoundedSearchAtOnce) {
  for (const char* threads : {"1", "4"}) {
    for (const char* go :
         {"go depth 60", "go nodes 2000000000", "go mate 30", "go movetime 8000"}) {
      PlaySession engine;
      engine.send("setoption name OwnBook value false");
      engine.send(std::string("setoption name Threads value ") + threads);
      engine.send("position startpos");
      engine.send(go);
      ASSERT_FALSE(engine.wait_for("info depth 3").empty()) << go;
      engine.close_input();
      EXPECT_EQ(engine.exit_code(3.0), 0) << go << " on " << threads;
      engine.drain(1.0);  // what is still in the pipe
      EXPECT_EQ(engine.count("bestmove "), 1) << go << " on " << threads;
      const std::string best = engine.wait_for("bestmove ", 0.0);
      EXPECT_TRUE(legal_after({}, word_after(best, "bestmove"))) << best;
    }
  }
}

TEST(PlayGame, FinishedGamesAreAnnouncedAndEveryGoIsAnswered) {
  // Fool's mate: White is mate.
  const std::string mate = "position startpos moves f2f3 e7e5 g2g4 d8h4\n";
  ChildResult r = run_program({ZEMRAK}, mate + "go depth 3\ngo depth 2\n");
  EXPECT_EQ(r.code, 0);
  const std::vector<std::string> lines = lines_of(r.out);
  EXPECT_NE(first_line(r.out, "info string 0-1 White is mate"), "") << r.out;
  int none = 0;
  for (const std::string& line : lines) none += line == "bestmove (none)";
  EXPECT_EQ(none, 2);

  // Stalemate, then a game that goes on after it.
  r = run_program({ZEMRAK},
                  "position fen k7/8/1Q6/8/8/8/8/2K5 b - - 0 1\ngo depth 2\n"
                  "position startpos\ngo depth 2\n");
  EXPECT_NE(first_line(r.out, "info string 1/2-1/2 Stalemate"), "") << r.out;
  EXPECT_NE(first_line(r.out, "bestmove (none)"), "");
  const std::vector<std::string> all = lines_of(r.out);
  ASSERT_FALSE(all.empty());
  EXPECT_TRUE(legal_after({}, word_after(all.back(), "bestmove"))) << all.back();
}

TEST(PlayGame, LongAndBrokenMoveLists) {
  // 2,000 plies of knight shuffles, then one pawn move: read whole.
  std::vector<std::string> moves;
  for (int i = 0; i < 500; ++i)
    for (const char* m : {"g1f3", "g8f6", "f3g1", "f6g8"}) moves.push_back(m);
  moves.push_back("e2e4");
  ChildResult r =
      run_program({ZEMRAK}, "position startpos moves" + joined(moves) + "\nisready\ngo depth 1\n");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(first_line(r.out, "info string illegal"), "") << r.out.substr(0, 500);
  EXPECT_TRUE(legal_after({"e2e4"}, word_after(first_line(r.out, "bestmove "), "bestmove")))
      << r.out.substr(r.out.size() > 500 ? r.out.size() - 500 : 0);

  // An illegal word ends the list; the position reached so far is kept.
  r = run_program({ZEMRAK}, "position startpos moves e2e4 e7e5 e1e3 g1f3\ngo depth 1\n");
  EXPECT_NE(first_line(r.out, "info string illegal move e1e3"), "") << r.out;
  EXPECT_TRUE(legal_after({"e2e4", "e7e5"}, word_after(first_line(r.out, "bestmove "), "bestmove")))
      << r.out;
}

// Every fault of the FEN reader and of the set-up test is refused with one
// line; the engine keeps the position it had and answers "go" for it.
TEST(PlayGame, RefusedPositionsKeepThePositionBefore) {
  const char* placement = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
  struct Case {
    std::string fen;
    const char* why;
  };
  const Case cases[] = {
      {"rnbqkbnr/ppppp5p/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
       "bad FEN at character 15: rank 7 has more than eight squares"},
      {"garbage", "bad FEN at character 1: 'g' is neither a piece letter nor a digit"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN",
       "bad FEN at character 43: the text ends inside the placement"},
      {"rnbqkbnr/ppp5p/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
       "bad FEN at character 14: expected '/' after rank 7"},
      {std::string(placement) + "w KQkq - 0 1",
       "bad FEN at character 44: expected a space after the placement"},
      {std::string(placement) + " x KQkq - 0 1",
       "bad FEN at character 45: the side to move is 'w' or 'b'"},
      {std::string(placement) + " w",
       "bad FEN at character 46: expected a space after the side to move"},
      {std::string(placement) + " w kK - 0 1",
       "bad FEN at character 48: the castling field is '-' or the letters K, Q, k, q in this "
       "order"},
      {std::string(placement) + " w KQkq x 0 1",
       "bad FEN at character 52: the en-passant field is '-' or a square"},
      {std::string(placement) + " w KQkq e3 0 1",
       "bad FEN at character 53: with White to move the en-passant square is on rank 6"},
      {"8/8/8/8/8/8/8/8 w - - 0 1", "illegal position: White has no king"},
      {"4k3/8/8/8/8/8/8/K3K3 w - - 0 1", "illegal position: White has more than one king"},
      {"4k3/8/8/8/8/8/8/p3K3 w - - 0 1", "illegal position: pawn on a1"},
      {"4k3/8/8/8/8/P7/PPPPPPPP/4K3 w - - 0 1", "illegal position: White has more than 8 pawns"},
      {"QQQQkQQQ/QQQQQQQQ/8/8/8/8/PP6/4K3 b - - 0 1",
       "illegal position: White has more than 16 men"},
      {"4k3/8/8/8/8/8/8/4R2K w - - 0 1", "illegal position: Black is in check with White to move"},
      {"8/8/8/5QQ1/5kR1/6P1/8/K7 b - - 0 1", "illegal position: 4 men give check"},
      {"8/8/8/8/4k3/3P1P2/8/K7 b - - 0 1", "illegal position: two pawns give check"},
      {"8/8/5N2/8/4k3/3P4/8/K7 b - - 0 1", "illegal position: a pawn and a knight give check"},
      {"8/8/5N2/8/4k3/2N5/8/K7 b - - 0 1", "illegal position: two knights give check"},
      {"4r3/8/8/8/4K3/8/8/k3r3 w - - 0 1",
       "illegal position: two sliders give check along one line"},
  };
  std::string input = "setoption name OwnBook value false\nposition startpos moves e2e4\n";
  for (const Case& c : cases) input += "position fen " + c.fen + " moves e7e5\ngo depth 1\n";
  ChildResult r = run_program({ZEMRAK}, input);
  EXPECT_EQ(r.code, 0);
  std::vector<std::string> refusals, answers;
  for (const std::string& line : lines_of(r.out)) {
    if (line.rfind("info string ", 0) == 0) refusals.push_back(line.substr(12));
    if (line.rfind("bestmove ", 0) == 0) answers.push_back(word_after(line, "bestmove"));
  }
  ASSERT_EQ(refusals.size(), std::size(cases)) << r.out;
  ASSERT_EQ(answers.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(refusals[i], cases[i].why) << cases[i].fen;
    EXPECT_TRUE(legal_after({"e2e4"}, answers[i])) << cases[i].fen << ": " << answers[i];
  }
}

// A "fen" with no FEN after it (the line's end trimmed, or "moves" next) is
// an empty FEN, refused, not the start position.
TEST(PlayGame, AnEmptyFenIsRefused) {
  ChildResult r = run_program({ZEMRAK},
                              "setoption name OwnBook value false\nposition startpos moves e2e4\n"
                              "position fen\nposition fen \nposition fen moves d7d5\ngo depth 1\n");
  EXPECT_EQ(r.code, 0);
  int refusals = 0;
  for (const std::string& line : lines_of(r.out))
    refusals += line == "info string bad FEN at character 1: the text ends inside the placement";
  EXPECT_EQ(refusals, 3) << r.out;
  EXPECT_TRUE(legal_after({"e2e4"}, word_after(first_line(r.out, "bestmove "), "bestmove")))
      << r.out;
}

TEST(PlayGame, GoArgumentsMissingOrNotNumbers) {
  // A number that is missing counts as not given: here movetime, then depth.
  ChildResult r = run_program({ZEMRAK},
                              "setoption name OwnBook value false\nposition startpos\n"
                              "go depth 1 movetime\ngo movetime depth 2\n");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(first_line(r.out, "info depth 3"), "") << r.out;
  int answers = 0;
  for (const std::string& line : lines_of(r.out)) answers += line.rfind("bestmove ", 0) == 0;
  EXPECT_EQ(answers, 2) << r.out;
  EXPECT_NE(first_line(r.out, "info depth 2 seldepth"), "") << r.out;

  // A word that is not a number reads as 0.
  r = run_program({ZEMRAK},
                  "setoption name OwnBook value false\nposition startpos\n"
                  "go depth x searchmoves e2e4 foo\n");
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(first_line(r.out, "info depth 1 seldepth"), "") << r.out;
  EXPECT_EQ(first_line(r.out, "info depth 2"), "") << r.out;  // depth 0 ends after the first
  EXPECT_NE(first_line(r.out, "bestmove "), "");
}

// Chess960 through the console: castling as the king taking its rook in
// "position ... moves", "bestmove" and "pv"; with the option off, as before.
TEST(PlayGame, CastlingInBothModes) {
  // Castling long, the king staying on b1's side of the rook, mates along
  // the d-file; the rook alone cannot get there.
  ChildResult r = run_program({ZEMRAK},
                              "setoption name UCI_Chess960 value true\n"
                              "position fen 2rkr3/2p1p3/8/8/8/8/8/RK6 w A - 0 1\n"
                              "go depth 2\n");
  EXPECT_EQ(first_line(r.out, "bestmove"), "bestmove b1a1") << r.out;
  EXPECT_NE(r.out.find(" score mate 1 time "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" pv b1a1\n"), std::string::npos) << r.out;
  const std::string on = "setoption name UCI_Chess960 value true\n";

  // King g1, rook b1, an enemy rook a1: with the rook b1 gone c1 is attacked,
  // so castling long is refused.
  r = run_program({ZEMRAK}, on + "position fen 4k3/8/8/8/8/8/8/rR4K1 w B - 0 1 moves g1b1\n"
                                 "go depth 1\n");
  EXPECT_NE(first_line(r.out, "info string illegal move g1b1: position kept after 0 moves"), "")
      << r.out;
  EXPECT_TRUE(legal_after({}, word_after(first_line(r.out, "bestmove"), "bestmove"),
                          "4k3/8/8/8/8/8/8/rR4K1 w B - 0 1", true))
      << r.out;

  // The moves of a position line: king takes rook with the option on, the
  // king's two steps without it; the other form is refused.
  const std::string rooks = "position fen r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1 moves ";
  struct Case {
    bool chess960;
    std::string moves;
    std::string refused;  // the word refused, or "" when all are played
    std::vector<std::string> played;
  };
  const Case cases[] = {
      {false, "e1g1 e8c8", "", {"e1g1", "e8c8"}},
      {false, "e1h1", "e1h1", {}},
      {true, "e1h1 e8a8", "", {"e1h1", "e8a8"}},
      {true, "e1g1", "e1g1", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moves);
    const std::string input = (c.chess960 ? on : std::string()) +
                              "setoption name OwnBook value false\n" + rooks + c.moves +
                              "\ngo depth 1\n";
    r = run_program({ZEMRAK}, input);
    const std::string refusal = first_line(r.out, "info string illegal move");
    EXPECT_EQ(refusal, c.refused.empty() ? ""
                                         : "info string illegal move " + c.refused +
                                               ": position kept after 0 moves");
    EXPECT_TRUE(legal_after(c.played, word_after(first_line(r.out, "bestmove"), "bestmove"),
                            "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", c.chess960))
        << r.out;
  }
}

// With the option on, "currmove" names castling the Chess960 way, the book
// is not used, and a short game from a Chess960 start is answered legally.
TEST(PlayGame, AChess960GameIsAnsweredLegally) {
  PlaySession engine;
  engine.send("setoption name UCI_Chess960 value true");
  // King f1 between rooks b1 and g1: castling is f1g1 and f1b1, never the
  // king's destination f1c1.
  engine.send("position fen 1r3kr1/pp3ppp/8/8/8/8/PP3PPP/1R3KR1 w GBgb - 0 1");
  engine.send("go infinite");
  int castles = 0;
  for (int n = 0; n < 400 && castles == 0; ++n) {
    const std::string line = engine.wait_for("info currmove ", 10.0);
    ASSERT_NE(line, "");
    EXPECT_EQ(line.find("f1c1"), std::string::npos);
    castles +=
        line.rfind("info currmove f1g1 ", 0) == 0 || line.rfind("info currmove f1b1 ", 0) == 0;
  }
  EXPECT_EQ(castles, 1);
  engine.send("stop");
  ASSERT_NE(engine.wait_for("bestmove"), "");

  // The book holds the standard start: with the option on it is not asked.
  engine.send("position startpos");
  engine.send("go depth 1");
  EXPECT_NE(engine.wait_for("info depth 1 seldepth"), "");
  ASSERT_NE(engine.wait_for("bestmove"), "");

  // A game from a start with the king between adjacent rooks.
  const char* start = "nbbqrkrn/pppppppp/8/8/8/8/PPPPPPPP/NBBQRKRN w GEge - 0 1";
  std::vector<std::string> moves;
  for (int ply = 0; ply < 10; ++ply) {
    engine.send(std::string("position fen ") + start + " moves" + joined(moves));
    engine.send("go depth 3");
    const std::string line = engine.wait_for("bestmove");
    const std::string answer = word_after(line, "bestmove");
    ASSERT_TRUE(legal_after(moves, answer, start, true)) << joined(moves) << " " << answer;
    moves.push_back(answer);
    const std::string ponder = word_after(line, "ponder");
    if (!ponder.empty()) {
      EXPECT_TRUE(legal_after(moves, ponder, start, true)) << line;
    }
  }
  EXPECT_EQ(engine.count("info string"), 0);
}

// Castling fields that Chess960 mode refuses, each with the position kept.
TEST(PlayGame, BadChess960CastlingFieldsKeepThePositionBefore) {
  const char* placement = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w ";
  const char* cases[][2] = {
      {"KQkB", "at character 50: no white rook on b1"},
      {"KHkq", "at character 48: a second white right on the king's side"},
      {"KQkx",
       "at character 50: the castling field is '-', or K, Q, k, q and rook files (A-H, a-h)"},
  };
  std::string input =
      "setoption name UCI_Chess960 value true\nsetoption name OwnBook value false\n"
      "position startpos moves e2e4\n";
  for (const auto& c : cases)
    input += std::string("position fen ") + placement + c[0] + " - 0 1\ngo depth 1\n";
  input += "position fen 4k3/8/8/8/8/8/4K3/R6R w A - 0 1\ngo depth 1\n";
  ChildResult r = run_program({ZEMRAK}, input);
  std::vector<std::string> refusals, answers;
  for (const std::string& line : lines_of(r.out)) {
    if (line.rfind("info string ", 0) == 0) refusals.push_back(line.substr(12));
    if (line.rfind("bestmove ", 0) == 0) answers.push_back(word_after(line, "bestmove"));
  }
  ASSERT_EQ(refusals.size(), std::size(cases) + 1) << r.out;
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(refusals[i], std::string("bad FEN ") + cases[i][1]);
  EXPECT_EQ(refusals.back(), "bad FEN at character 25: no white king on rank 1 to castle");
  ASSERT_EQ(answers.size(), std::size(cases) + 1);
  for (const std::string& answer : answers)
    EXPECT_TRUE(legal_after({"e2e4"}, answer, STARTPOS_FEN, true)) << answer;
}

}  // namespace
