// The host's own analysis: "hint" (the engine's move for the player, not
// played) and "review" (the game so far annotated, saved beside the game
// file, and its score drawn with block characters).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/analysis_pgn.h"
#include "host_app.h"
#include "review_chart.h"
#include "terminal.h"

namespace {

constexpr int HINT_MOVETIME_MS = 1000;
constexpr int REVIEW_MOVETIME_MS = 500;
constexpr const char* REVIEW_ANNOTATOR = "Zemrak 2.1 (zemrak-host review)";

std::string counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string HostApp::game_text() const {
  const std::string white = human_white_ ? "You" : engine_name_;
  const std::string black = human_white_ ? engine_name_ : "You";
  return game_.pgn(white, black, "");
}

// NAME.review.pgn beside the game's file, or in the working folder for a
// game that was never saved or loaded.
std::string HostApp::review_path() const {
  std::filesystem::path path(pgn_path_);
  if (saved_state_.empty()) path = path.filename();
  path.replace_extension();
  return path.string() + ".review.pgn";
}

void HostApp::hint() {
  if (analysing_) {
    message_ = "Not while analysing: the analysis lines show the engine's moves";
  } else if (!game_.result().empty()) {
    message_ = "The game is over (" + game_.result() + ")";
  } else if (!human_to_move()) {
    message_ = "Hint: none, it is the engine's turn";
  } else if (worker_.running() != ReviewWorker::Job::NONE) {
    message_ = "Wait for the review to end (Esc stops it)";
  } else {
    AnalysisSettings settings;
    settings.movetime_ms = HINT_MOVETIME_MS;
    worker_.start(ReviewWorker::Job::HINT, game_text(), settings);
    message_ = "Hint: thinking...";
  }
}

void HostApp::review(const std::string& rest) {
  if (worker_.running() != ReviewWorker::Job::NONE) {
    message_ = "A review or hint is running (Esc stops it)";
    return;
  }
  if (game_.moves().empty()) {
    message_ = "Nothing to review: no move has been played";
    return;
  }
  AnalysisSettings settings;
  settings.movetime_ms = REVIEW_MOVETIME_MS;
  if (!rest.empty()) {
    const int ms = std::atoi(rest.c_str());
    if (ms < 10 || ms > 60000 || rest.find_first_not_of("0123456789") != std::string::npos) {
      message_ = "review [MS]: milliseconds per position, 10 to 60000";
      return;
    }
    settings.movetime_ms = ms;
  }
  worker_.start(ReviewWorker::Job::REVIEW, game_text(), settings);
  message_ = "Reviewing the game...";
}

void HostApp::poll_worker() {
  if (worker_.running() == ReviewWorker::Job::REVIEW) {
    const int done = worker_.done(), total = worker_.total();
    message_ = "Reviewing: " + std::to_string(done) + " of " + std::to_string(total) +
               " positions (Esc stops)";
  }
  ReviewWorker::Outcome outcome;
  if (!worker_.take(outcome)) return;
  if (!outcome.error.empty()) {
    message_ = "Could not analyse the game: " + outcome.error;
  } else if (outcome.job == ReviewWorker::Job::HINT) {
    message_ = outcome.ok ? "Hint: " + outcome.hint_san + " (" +
                                value_for_side_text(outcome.hint_value) + ")"
                          : "Hint: stopped";
  } else if (outcome.review.positions_done == 0) {
    message_ = "Review stopped";
  } else {
    const std::string path = review_path();
    std::string error;
    const std::string pgn = review_pgn(outcome.review, REVIEW_ANNOTATOR);
    const bool saved = pgn_file_write(path, pgn, review_place_, error);
    review_screen(outcome.review,
                  saved ? "Saved as " + path : "Could not write " + path + ": " + error);
    message_ = saved ? "Review saved as " + path : "Could not write " + path + ": " + error;
  }
}

void HostApp::review_screen(const GameReview& review, const std::string& saved) {
  while (true) {
    erase();
    attron(COLOR_PAIR(PAIR_TITLE) | A_BOLD);
    std::string title = " zemrak-host review: " + review.tag("White") + " - " +
                        review.tag("Black") + (review.complete() ? "" : " (stopped)");
    title.resize(COLS, ' ');
    put_text(0, 0, title);
    attroff(COLOR_PAIR(PAIR_TITLE) | A_BOLD);

    std::vector<std::string> judged = review_judged_moves(review);
    const int width = COLS - 8;
    const int height = std::clamp(LINES - 9 - std::min<int>(judged.size(), 6), 4, 20);
    const std::vector<std::string> rows = review_chart_rows(review, width, height);
    int row = 2;
    for (int r = 0; r < height; ++r) {
      const char* label = r == 0 ? "+5" : r == height / 2 ? " 0" : r == height - 1 ? "-5" : "";
      put_text(row, 1, label);
      put_text(row++, 6, rows[r]);
    }
    attron(COLOR_PAIR(PAIR_MESSAGE) | A_BOLD);
    put_text(row++, 6, rows[height]);
    attroff(COLOR_PAIR(PAIR_MESSAGE) | A_BOLD);
    put_text(row++, 6, rows[height + 1]);
    put_text(row++, 1, "White up, Black down (pawns).  Marks: i inaccuracy, M mistake, B blunder",
             COLS - 2);
    for (int side = 0; side < 2; ++side) {
      const SideSummary& s = review.sides[side];
      char text[200];
      std::snprintf(text, sizeof text, "%s: %s, %s, %s, average loss %.0f cp, accuracy %.1f%%",
                    side == 0 ? "White" : "Black",
                    counted(s.inaccuracies, "inaccuracy", "inaccuracies").c_str(),
                    counted(s.mistakes, "mistake", "mistakes").c_str(),
                    counted(s.blunders, "blunder", "blunders").c_str(), s.average_cp_loss,
                    s.accuracy);
      put_text(row++, 1, text, COLS - 2);
    }
    for (std::size_t i = 0; i < judged.size() && row < LINES - 2; ++i)
      put_text(row++, 3, judged[i], COLS - 4);
    attron(A_REVERSE);
    put_text(LINES - 1, 0, " " + saved + "   Esc, q or Enter: back to the game ", COLS);
    attroff(A_REVERSE);
    refresh();
    const int key = wait_key(queue_.wake_fd(), 250);
    take_events();
    check_flags();
    if (terminal_interrupted() || key == KEY_ESCAPE || key == 'q' || is_enter(key)) break;
  }
  erase();
}
