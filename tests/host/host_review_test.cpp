// The host's analysis texts: scores with the side named, and the block
// chart of a reviewed game.
#include <gtest/gtest.h>

#include <string>

#include "review_chart.h"
#include "score_text.h"
#include "search/score.h"

namespace {

TEST(HostReview, ScoresNameTheSide) {
  struct Case {
    const char* uci;
    bool white_searched;
    const char* expected;
  };
  const Case cases[] = {
      {"cp 120", true, "White +1.2"},
      {"cp 561", false, "Black +5.6"},  // the engine, playing Black, winning
      {"cp -30", false, "White +0.3"},
      {"cp 4", true, "Equal"},
      {"mate 3", false, "Black mates in 3"},
      {"mate -2", true, "Black mates in 2"},
      {"cp 20 lowerbound", true, "White >= +0.2"},
      {"cp 20 lowerbound", false, "Black >= +0.2"},
      {"cp -20 lowerbound", true, "Black <= +0.2"},
      {"cp -50 upperbound", false, "White >= +0.5"},
      {"book", true, "book"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(side_score_text(c.uci, c.white_searched), c.expected) << c.uci;
}

// Five positions: equal, White two pawns up, a blunder that gives Black a
// mate, and Black's mate.
TEST(HostReview, ChartsTheScoreWithTheMarks) {
  GameReview review;
  review.start_analysed = true;
  const int values[] = {200, value_mate_in(5) * -1, -VALUE_MATE};
  for (int i = 0; i < 3; ++i) {
    PlyReview ply;
    ply.analysed = true;
    ply.mover = COLOURS[i % 2];
    ply.move_number = 1 + i / 2;
    ply.eval_after = values[i];
    ply.judgement = i == 1 ? Judgement::BLUNDER : Judgement::NONE;
    review.plies.push_back(ply);
  }
  const auto rows = review_chart_rows(review, 4, 4);
  ASSERT_EQ(rows.size(), 6u);
  // Columns: the start (equal), +2, Black mating, Black mated White.
  EXPECT_EQ(rows[0], "    ");
  EXPECT_EQ(rows[1], "▁▆  ");  // +2 on rows of 2.5 pawns: six eighths
  EXPECT_EQ(rows[2], "  ██");
  EXPECT_EQ(rows[3], "  ██");  // a mate at the edge
  EXPECT_EQ(rows[4], "  B ");
  // With room to spare each column is widened (at most four cells).
  EXPECT_EQ(review_chart_rows(review, 80, 4)[4], "        B       ");
  // A long game: several positions a column, never wider than asked.
  review.plies.resize(300, review.plies[0]);
  for (const std::string& row : review_chart_rows(review, 50, 8))
    EXPECT_LE(row.size(), 50u * 3) << row;
  EXPECT_LE(review_chart_rows(review, 50, 8)[8].size(), 50u);
  EXPECT_GE(review_chart_rows(review, 50, 8)[8].size(), 40u);
}

}  // namespace
