#include "search/threads.h"

#include <chrono>

#include "runtime/worker_thread.h"

SearchThreads::SearchThreads(TranspositionTable& table, SearchHost& host)
    : table_(table), main_(std::make_unique<Search>(table, host)) {}

SearchThreads::~SearchThreads() { set_count(1); }

void SearchThreads::set_count(int threads) {
  const int wanted = threads < 1 ? 1 : threads > THREADS_MAX ? THREADS_MAX : threads;
  if (wanted == size && static_cast<int>(helpers_.size()) == wanted - 1) return;
  helpers_.clear();  // each helper's thread ends before its search goes
  for (int i = 1; i < wanted; ++i) {
    auto helper = std::make_unique<Helper>();
    helper->thread = std::make_unique<WorkerThread>();
    if (!helper->thread->started()) break;  // fewer threads than asked for
    helper->search = std::make_unique<Search>(table_, silent_);
    helper->search->eval.set_scales(scales_);
    helper->search->join_team(this, i);
    helpers_.push_back(std::move(helper));
  }
  size = 1 + static_cast<int>(helpers_.size());
  main_->join_team(size > 1 ? this : nullptr, 0);
}

void SearchThreads::helper_job(void* helper) {
  Helper& h = *static_cast<Helper*>(helper);
  h.search->run(*h.request);
}

void SearchThreads::start_helpers() {
  if (helper_request_ == nullptr) return;
  for (const auto& helper : helpers_) {
    helper->request = helper_request_;
    helper->thread->run(helper_job, helper.get());
  }
  helpers_running_ = true;
}

void SearchThreads::stop_helpers() {
  helper_request_ = nullptr;
  if (!helpers_running_) return;
  tell_stop();
  for (const auto& helper : helpers_) helper->thread->wait();
  helpers_running_ = false;
}

void SearchThreads::clear_eval_cache() {
  main_->clear_eval_cache();
  for (const auto& helper : helpers_) helper->search->clear_eval_cache();
}

void SearchThreads::set_eval_scales(const EvalScales& scales) {
  scales_ = scales;
  main_->eval.set_scales(scales);
  for (const auto& helper : helpers_) helper->search->eval.set_scales(scales);
}

void SearchThreads::clear_caches() {
  main_->clear_caches();
  for (const auto& helper : helpers_) helper->search->clear_caches();
}

SearchResult SearchThreads::run_alone(const SearchRequest& request) {
  if (helpers_.empty()) return main_->run(request);
  // Out of the team for this search, back in it however the search ends.
  struct Rejoin {
    ~Rejoin() { threads.main_->join_team(&threads, 0); }
    SearchThreads& threads;
  } rejoin{*this};
  main_->join_team(nullptr, 0);
  return main_->run(request);
}

SearchResult SearchThreads::run(const SearchRequest& request) {
  if (helpers_.empty()) return main_->run(request);
  if (request.book_move != MOVE_NONE || request.moves.size <= 1) return run_alone(request);

  // The helpers search copies of the position and root moves, under the
  // node limit alone: the main search's end is theirs.
  board_copy(board_, request.board);
  list_copy(moves_, request.moves);
  SearchLimits unlimited;
  unlimited.infinite = true;
  unlimited.node_limited = request.limits.node_limited;
  unlimited.node_limit = request.limits.node_limit;
  const SearchRequest helper_request{board_,          moves_,         unlimited,
                                     request.params,  MOVE_NONE,      request.restricted,
                                     request.multipv, request.history};
  helper_request_ = &helper_request;
  stop.store(false, std::memory_order_relaxed);
  nodes_spent.store(0, std::memory_order_relaxed);
  for (auto& on : on_depth) on.store(0, std::memory_order_relaxed);
  main_depth.store(0, std::memory_order_relaxed);
  for (auto& count : published) count.nodes.store(0, std::memory_order_relaxed);

  // The helpers are stopped however the main search ends, also when an
  // exception leaves it (the engine thread ending).
  struct Stopper {
    ~Stopper() { threads.stop_helpers(); }
    SearchThreads& threads;
  } stopper{*this};
  SearchResult r = main_->run(request);
  const auto ended = std::chrono::steady_clock::now();
  stop_helpers();
  stop_wait_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - ended).count();

  // Every thread has stopped: the final counts, not the published ones.
  r.nodes = main_->progress.nodes;
  for (const auto& helper : helpers_) r.nodes += helper->search->progress.nodes;
  r.speed = r.time >= 1.0 ? static_cast<double>(r.nodes) / r.time : 0.0;
  return r;
}
