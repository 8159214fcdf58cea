#include "review_worker.h"

#include <vector>

ReviewWorker::~ReviewWorker() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

bool ReviewWorker::start(Job job, const std::string& pgn, const AnalysisSettings& settings) {
  if (job_.load() != Job::NONE) return false;
  if (thread_.joinable()) thread_.join();
  stop_ = false;
  done_ = total_ = 0;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    finished_ = false;
  }
  job_ = job;
  thread_ = std::thread(&ReviewWorker::work, this, job, pgn, settings);
  return true;
}

bool ReviewWorker::take(Outcome& outcome) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (!finished_) return false;
  finished_ = false;
  outcome = std::move(outcome_);
  return true;
}

void ReviewWorker::work(Job job, std::string pgn, AnalysisSettings settings) {
  Outcome outcome;
  outcome.job = job;
  std::vector<PgnGame> games;
  games_read_text(pgn, GameFormat::PGN, [&](const PgnGame& game) { games.push_back(game); });
  if (games.size() != 1 || !review_from_pgn(games[0], 1, outcome.review, outcome.error)) {
    if (outcome.error.empty()) outcome.error = "the game's text was not one game";
  } else {
    GameAnalyser analyser(settings);
    if (job == Job::HINT) {
      outcome.ok = analyser.best_move(outcome.review, stop_, outcome.hint_san, outcome.hint_value);
    } else {
      total_ = outcome.review.positions();
      outcome.ok = analyser.analyse(outcome.review, stop_, [this](const AnalysisProgress& p) {
        done_ = p.game_positions_done;
      });
    }
  }
  const std::lock_guard<std::mutex> lock(mutex_);
  outcome_ = std::move(outcome);
  finished_ = true;
  job_ = Job::NONE;
}
