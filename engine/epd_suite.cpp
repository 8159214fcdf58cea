#include "engine/epd_suite.h"

#include <algorithm>
#include <memory>
#include <sstream>

#include "board/fen.h"
#include "board/movegen.h"
#include "book/san.h"
#include "eval/startup.h"
#include "search/limits.h"
#include "search/search.h"
#include "search/threads.h"
#include "search/tt.h"

namespace {

// Records when the best root move last turned right, and polls the stop.
class SettleHost final : public SearchHost {
 public:
  const EpdPosition* position = nullptr;
  const std::atomic<bool>* stop = nullptr;
  bool right = false;
  double settle_time = 0.0;
  int settle_depth = 0;

  void report_line(const BestLine& line, const SearchProgress& progress) override {
    const bool now_right = position->right(line.move);
    if (now_right && !right) settle_time = progress.time, settle_depth = line.depth;
    right = now_right;
  }
  SearchPoll poll() override {
    SearchPoll poll;
    poll.stop = stop != nullptr && stop->load(std::memory_order_relaxed);
    return poll;
  }
};

}  // namespace

bool EpdPosition::right(Move move) const {
  if (std::find(avoid.begin(), avoid.end(), move) != avoid.end()) return false;
  return best.empty() || std::find(best.begin(), best.end(), move) != best.end();
}

bool epd_parse(const std::string& text, int line, EpdPosition& position, std::string& error) {
  position = EpdPosition{};
  position.line = line;
  std::istringstream in(text);
  std::string fields[4];
  for (std::string& field : fields)
    if (!(in >> field)) {
      error = "not an EPD position (four fields, then operations)";
      return false;
    }
  position.fen = fields[0] + " " + fields[1] + " " + fields[2] + " " + fields[3] + " 0 1";
  fixed_tables_init();
  auto board = std::make_unique<Board>();
  char why[200];
  if (!fen_read(*board, position.fen.c_str(), why, sizeof why)) {
    error = why;
    return false;
  }
  std::string rest;
  std::getline(in, rest);
  // Operations end at ';' outside quotes.
  std::vector<std::string> operations(1);
  bool quoted = false;
  for (const char c : rest) {
    if (c == '"') quoted = !quoted;
    if (c == ';' && !quoted)
      operations.emplace_back();
    else
      operations.back() += c;
  }
  for (const std::string& operation : operations) {
    std::istringstream words(operation);
    std::string name, word;
    if (!(words >> name)) continue;
    if (name == "bm" || name == "am") {
      auto& texts = name == "bm" ? position.best_texts : position.avoid_texts;
      auto& moves = name == "bm" ? position.best : position.avoid;
      while (words >> word) {
        const Move move = san_parse(word.c_str(), *board);
        if (move == MOVE_NONE) {
          error = name + " " + word + " is not a legal move of the position";
          return false;
        }
        texts.push_back(word);
        moves.push_back(move);
      }
    } else if (name == "id") {
      std::getline(words, word);
      const std::size_t first = word.find_first_not_of(" \t\""),
                        last = word.find_last_not_of(" \t\"");
      if (first != std::string::npos) position.id = word.substr(first, last - first + 1);
    }
  }
  if (position.best.empty() && position.avoid.empty()) {
    error = "no bm or am operation";
    return false;
  }
  if (position.id.empty()) position.id = "line " + std::to_string(line);
  return true;
}

struct EpdRunner::Searcher {
  TranspositionTable table{};
  SettleHost host;
  std::unique_ptr<SearchThreads> threads;
  Board board;
};

EpdRunner::EpdRunner(const AnalysisSettings& settings)
    : settings_(settings), searcher_(std::make_unique<Searcher>()) {
  fixed_tables_init();
  tt_alloc(searcher_->table, settings_.hash_mb);
  searcher_->threads = std::make_unique<SearchThreads>(searcher_->table, searcher_->host);
  searcher_->threads->set_count(settings_.threads);
}

EpdRunner::~EpdRunner() {
  searcher_->threads.reset();
  tt_free(searcher_->table);
}

EpdResult EpdRunner::run(const EpdPosition& position, const std::atomic<bool>& stop) {
  Searcher& e = *searcher_;
  board_from_fen(e.board, position.fen.c_str());
  // Unrelated positions: each from an empty table, as a fresh engine would.
  tt_clear(e.table);
  e.threads->clear_caches();
  e.host.position = &position;
  e.host.stop = &stop;
  e.host.right = false;
  MoveList moves;
  gen_legal(moves, e.board);
  const SearchLimits limits = settings_.depth > 0 ? fixed_limits(settings_.depth, 0.0)
                                                  : fixed_limits(0, settings_.movetime_ms * 0.001);
  const SearchResult r = e.threads->run({e.board, moves, limits, settings_.params});
  e.host.stop = nullptr;
  EpdResult result;
  result.done = !stop.load();
  result.move = r.move;
  if (r.move != MOVE_NONE) result.san = san_write(r.move, e.board);
  result.solved = r.move != MOVE_NONE && position.right(r.move);
  // The answer counts, whatever the last report said (a helper's line).
  if (result.solved && e.host.right) {
    result.settle_time = e.host.settle_time;
    result.settle_depth = e.host.settle_depth;
  } else if (result.solved) {
    result.settle_time = r.time;
    result.settle_depth = r.depth;
  }
  result.depth = r.depth;
  result.time = r.time;
  result.nodes = r.nodes;
  return result;
}
