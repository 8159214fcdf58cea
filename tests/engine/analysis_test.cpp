// Whole-game analysis: the judgement of each move from the evaluations, the
// faults of a game text, and the annotated games written and read back.
#include "engine/analysis.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/makemove.h"
#include "book/san.h"
#include "engine/analysis_pgn.h"
#include "engine/analysis_svg.h"
#include "search/score.h"
#include "support/test_board.h"

namespace {

std::vector<PgnGame> read_games(const std::string& text) {
  std::vector<PgnGame> games;
  games_read_text(text, GameFormat::PGN, [&](const PgnGame& game) { games.push_back(game); });
  return games;
}

std::vector<GameReview> reviews_of(const std::string& text) {
  std::vector<GameReview> reviews;
  for (const PgnGame& game : read_games(text)) {
    GameReview review;
    std::string error;
    EXPECT_TRUE(review_from_pgn(game, static_cast<int>(reviews.size()) + 1, review, error))
        << error;
    reviews.push_back(review);
  }
  return reviews;
}

std::string file_text(const char* path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// One move judged from the mover's values before and after it (White moves).
TEST(Analysis, JudgesTheDropInExpectedScore) {
  struct Case {
    int before, after;
    bool engine_choice;  // the move played is the engine's best
    Judgement expected;
  };
  const int mate_in_2 = value_mate_in(3);
  const Case cases[] = {
      {0, -900, false, Judgement::BLUNDER},     // a queen left hanging
      {1000, 800, false, Judgement::NONE},      // two pawns given back ten up
      {0, -100, false, Judgement::INACCURACY},  // a pawn at equality
      {0, -150, false, Judgement::MISTAKE},
      {0, -250, false, Judgement::BLUNDER},
      {mate_in_2, 900, false, Judgement::NONE},  // still winning, the mate missed
      {300, -mate_in_2, false, Judgement::BLUNDER},
      {50, 30, false, Judgement::NONE},
      {0, -900, true, Judgement::NONE},  // the two searches disagree, the move does not
  };
  for (const Case& c : cases) {
    GameReview review;
    review.start_eval = c.before;
    review.start_analysed = true;
    PlyReview ply;
    ply.move = Move::from_bits(1);
    ply.best_move = Move::from_bits(c.engine_choice ? 1 : 2);
    ply.analysed = true;
    ply.eval_after = c.after;
    review.plies.push_back(ply);
    review_judge(review);
    const PlyReview& judged = review.plies[0];
    EXPECT_EQ(judged.judgement, c.expected) << c.before << " -> " << c.after;
    const SideSummary& white = review.sides[WHITE];
    EXPECT_EQ(white.moves, 1);
    EXPECT_EQ(white.inaccuracies + white.mistakes + white.blunders,
              c.expected == Judgement::NONE ? 0 : 1);
    EXPECT_EQ(white.accuracy, judged.accuracy);
    EXPECT_EQ(judged.accuracy == 100.0, judged.drop == 0.0);
  }
}

// White's view, whichever side was to move when the mate was found.
TEST(Analysis, WritesEvaluationsFromWhitesView) {
  struct Case {
    int value;
    const char* eval;
    const char* named;
  };
  const Case cases[] = {
      {25, "0.25", "White +0.3"},
      {-130, "-1.30", "Black +1.3"},
      {0, "0.00", "Equal"},
      {value_mate_in(0), "#1", "White mates in 1"},
      {-value_mate_in(4), "#-3", "Black mates in 3"},  // Black to move mates in 3
      {value_mated_in(4), "#-2", "Black mates in 2"},  // White to move is mated in 2
      {-value_mated_in(0), "#0", "White has mated"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eval_text(c.value), c.eval) << c.value;
    EXPECT_EQ(value_for_side_text(c.value), c.named) << c.value;
  }
}

TEST(Analysis, NamesTheFaultOfAGame) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"[White \"G\"]\n\n1. e4 e5\n2. Ke3 Nc6 *\n", "line 4: illegal move 2. Ke3 (White)"},
      {"1. e4 e5 2. Nf3 Nc6 3. Bb5 Qxb5 *", "line 1: illegal move 3... Qxb5 (Black)"},
      {"[SetUp \"1\"]\n[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n\n1. e4 *\n",
       "line 1: bad FEN tag: illegal position"},
      {"1. e4 e5\n2. Nf3 { open\n", "line 2: comment not closed (after Nf3, ply 3)"},
  };
  for (const Case& c : cases) {
    const std::vector<PgnGame> games = read_games(c.text);
    ASSERT_EQ(games.size(), 1u) << c.text;
    GameReview review;
    std::string error;
    EXPECT_FALSE(review_from_pgn(games[0], 1, review, error)) << c.text;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

// The fixture's games: a queen left hanging, a mate, a set-up position, and
// comments, variations and NAGs in the input.
TEST(Analysis, AnnotatesEveryMoveOfEveryGame) {
  std::vector<GameReview> reviews = reviews_of(file_text(ZEMRAK_TEST_DATA "/analysis_games.pgn"));
  ASSERT_EQ(reviews.size(), 3u);
  AnalysisSettings settings;
  settings.depth = 5;
  settings.hash_mb = 4;
  GameAnalyser analyser(settings);
  const std::atomic<bool> stop{false};
  std::string pgn;
  for (GameReview& review : reviews) {
    int calls = 0;
    EXPECT_TRUE(analyser.analyse(review, stop, [&](const AnalysisProgress&) { ++calls; }));
    EXPECT_EQ(calls, review.positions());
    EXPECT_TRUE(review.complete());
    pgn += review_pgn(review, "Zemrak");
  }

  // The hanging queen (2... Qg5) is Black's one blunder.
  const GameReview& hanging = reviews[0];
  EXPECT_EQ(hanging.plies[3].san, "Qg5");
  EXPECT_EQ(hanging.plies[3].judgement, Judgement::BLUNDER);
  EXPECT_EQ(hanging.sides[BLACK].blunders, 1);
  EXPECT_EQ(hanging.sides[WHITE].blunders + hanging.sides[WHITE].mistakes, 0);
  EXPECT_NE(pgn.find("2... Qg5?? { [%eval "), std::string::npos) << pgn;
  // The mate: the last two moves are evaluated as mates.
  const GameReview& mate = reviews[1];
  EXPECT_EQ(eval_text(mate.plies[5].eval_after), "#1");
  EXPECT_EQ(eval_text(mate.plies[6].eval_after), "#0");
  EXPECT_NE(pgn.find("4. Qxf7# { [%eval #0] } 1-0"), std::string::npos) << pgn;
  // The set-up game starts from its position, Black to move at move 40.
  EXPECT_NE(pgn.find("\n\n40... Qe5+ { [%eval "), std::string::npos) << pgn;

  // Read back with the project's reader: the same legal moves, each with its
  // evaluation.
  const std::vector<GameReview> again = reviews_of(pgn);
  ASSERT_EQ(again.size(), reviews.size());
  std::size_t plies = 0;
  for (std::size_t g = 0; g < again.size(); ++g) {
    ASSERT_EQ(again[g].plies.size(), reviews[g].plies.size());
    for (std::size_t i = 0; i < again[g].plies.size(); ++i)
      EXPECT_EQ(again[g].plies[i].move, reviews[g].plies[i].move);
    EXPECT_EQ(again[g].start_fen, reviews[g].start_fen);
    plies += again[g].plies.size();
  }
  EXPECT_EQ(count_of(pgn, "[%eval "), plies);

  // Each variation replays legally from the position before its move.
  for (const GameReview& review : reviews) {
    Board board = board_of(review.start_fen.empty()
                               ? "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
                               : review.start_fen.c_str());
    for (const PlyReview& ply : review.plies) {
      if (ply.judgement != Judgement::NONE) {
        const std::string written = review_pgn(review, "Zemrak");
        const std::string label =
            std::to_string(ply.move_number) + (ply.mover == WHITE ? ". " : "... ");
        const std::size_t open = written.find("(" + label);
        ASSERT_NE(open, std::string::npos) << written;
        std::istringstream words(written.substr(open + 1, written.find(')', open) - open - 1));
        Board line = board;
        int moves = 0;
        for (std::string word; words >> word;) {
          if (std::isdigit(static_cast<unsigned char>(word[0]))) continue;
          const Move move = san_parse(word.c_str(), line);
          ASSERT_NE(move, MOVE_NONE) << word << " in " << written;
          UndoRecord undo;
          play_move(line, move, undo);
          ++moves;
        }
        EXPECT_GT(moves, 0);
      }
      UndoRecord undo;
      play_move(board, ply.move, undo);
    }
  }

  // The chart draws the curve and marks the blunder.
  const std::string svg = review_svg(hanging);
  EXPECT_EQ(count_of(svg, "<polyline "), 1u);
  EXPECT_NE(svg.find("2... Qg5?? 1"), std::string::npos);
}

// A stop ends the analysis at once; what was done keeps its results.
TEST(Analysis, StopsWithWhatWasDone) {
  std::vector<GameReview> reviews = reviews_of("1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *");
  AnalysisSettings settings;
  settings.depth = 4;
  settings.hash_mb = 4;
  GameAnalyser analyser(settings);
  std::atomic<bool> stop{false};
  GameReview& review = reviews[0];
  EXPECT_FALSE(analyser.analyse(review, stop, [&](const AnalysisProgress& p) {
    if (p.game_positions_done == 3) stop = true;
  }));
  EXPECT_EQ(review.positions_done, 3);
  EXPECT_TRUE(review.plies[1].analysed);
  EXPECT_FALSE(review.plies[2].analysed);
  const std::string pgn = review_pgn(review, "Zemrak");
  EXPECT_EQ(count_of(pgn, "[%eval "), 2u);
  EXPECT_NE(pgn.find("The analysis stopped after 3 of 7 positions."), std::string::npos) << pgn;
  EXPECT_NE(pgn.find("2. Nf3 Nc6 3. Bb5 a6\n{ The analysis"), std::string::npos) << pgn;

  // Stopped before its first position, as the game after an interrupted one:
  // the file still says so, and the summary judges no one.
  EXPECT_FALSE(analyser.analyse(review, stop, {}));
  EXPECT_NE(review_pgn(review, "Zemrak").find("The analysis stopped after 0 of 7 positions."),
            std::string::npos);
  const std::string summary = review_summary(review);
  EXPECT_EQ(count_of(summary, ": no moves judged\n"), 2u) << summary;
}

}  // namespace
