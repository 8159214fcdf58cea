// The host's own searches, off the interface's thread: a hint for the
// player (one short search) and the review of the game so far (the analysis
// of `zemrak analyse`). The engine runs in the host's process for them; the
// playing engine, behind the plug-in, is not asked.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "engine/analysis.h"

class ReviewWorker {
 public:
  enum class Job { NONE, HINT, REVIEW };
  struct Outcome {
    Job job = Job::NONE;
    bool ok = false;       // false: stopped, or the game text was refused
    std::string error;     // why the text was refused
    std::string hint_san;  // HINT: the move
    int hint_value = 0;    // HINT: White's view
    GameReview review;     // REVIEW: as far as it went
  };

  ReviewWorker() = default;
  ~ReviewWorker();
  ReviewWorker(const ReviewWorker&) = delete;
  ReviewWorker& operator=(const ReviewWorker&) = delete;

  // Starts a job on the game's PGN text; false while one still runs.
  bool start(Job job, const std::string& pgn, const AnalysisSettings& settings);
  Job running() const { return job_.load(); }
  // Positions done and in all (a review), for the progress shown.
  int done() const { return done_.load(); }
  int total() const { return total_.load(); }
  // Ends the running job at once (its outcome still comes).
  void stop() { stop_ = true; }
  // The outcome of a finished job, once; false while none is waiting.
  bool take(Outcome& outcome);

 private:
  void work(Job job, std::string pgn, AnalysisSettings settings);

  std::thread thread_;
  std::atomic<Job> job_{Job::NONE};
  std::atomic<bool> stop_{false};
  std::atomic<int> done_{0}, total_{0};
  std::mutex mutex_;
  bool finished_ = false;
  Outcome outcome_;
};
