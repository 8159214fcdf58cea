// One search on several threads sharing the transposition table. The
// caller's thread runs the main search: it alone reports, polls the host and
// applies the time rules. Each helper thread runs a search object of its own
// (board, killers, history, records, material and pawn tables) on the
// engine thread's stack size; the helpers stop as soon as the main search has
// ended, and the result is the main search's, with every thread's nodes.
#pragma once

#include <memory>
#include <vector>

#include "search/search.h"
#include "search/team.h"

class WorkerThread;

class SearchThreads final : public SearchTeam {
 public:
  // One thread: no helper exists until set_count asks for more.
  SearchThreads(TranspositionTable& table, SearchHost& host);
  ~SearchThreads() override;
  SearchThreads(const SearchThreads&) = delete;
  SearchThreads& operator=(const SearchThreads&) = delete;

  // Threads for the next searches, held to 1..THREADS_MAX; a new count ends
  // the helper threads and starts new ones. Between searches only.
  void set_count(int threads);
  int count() const { return size; }

  // The search of the request on every thread; a book answer, or a position
  // with at most one legal move, is left to the main search alone.
  SearchResult run(const SearchRequest& request);
  // The request on the main search alone, whatever the count.
  SearchResult run_alone(const SearchRequest& request);

  // Every search's evaluation cache emptied (where the table is cleared),
  // or all of their caches (between searches).
  void clear_eval_cache();
  void clear_caches();
  // The evaluation weights of every search, those to come included.
  void set_eval_scales(const EvalScales& scales);

  Search& main() { return *main_; }
  const Search& helper(int index) const { return *helpers_[index - 1]->search; }

  // Seconds from the main search's end until every helper had stopped, in
  // the last search that had helpers.
  double last_stop_wait() const { return stop_wait_; }

  void start_helpers() override;

 private:
  struct Helper {
    std::unique_ptr<Search> search;
    std::unique_ptr<WorkerThread> thread;
    const SearchRequest* request;  // handed over with the job
  };
  static void helper_job(void* helper);
  // Sets the stop and waits for every started helper; nothing when none runs.
  void stop_helpers();

  TranspositionTable& table_;
  SearchHost silent_;
  std::unique_ptr<Search> main_;
  std::vector<std::unique_ptr<Helper>> helpers_;
  // The helpers' request, on run()'s stack while they search.
  const SearchRequest* helper_request_ = nullptr;
  Board board_;
  MoveList moves_;
  bool helpers_running_ = false;
  EvalScales scales_;
  double stop_wait_ = 0.0;
};
