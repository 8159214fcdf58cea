// The engine: one object that owns the game, the options, the transposition
// table, the searches and their state between commands. The console and the
// plug-in each make one and run it on their engine thread.
#pragma once

#include <cstddef>
#include <memory>

#include "board/key_history.h"
#include "book/book.h"
#include "engine/options.h"
#include "search/search.h"
#include "search/strength.h"
#include "search/threads.h"
#include "search/tt.h"

// Room for one command line as the plug-in's pipe carries it.
inline constexpr std::size_t INPUT_LINE_SIZE = 4096;

struct ProtocolState {
  bool init_done;
  bool hold_result;
  bool searching;
  bool result_pending;
  bool go_requested;  // "go" was accepted: the loop runs it after the dispatch
  bool infinite;      // the running search ignores its limits (until "ponderhit")
  SearchPoll asked;   // what the commands read during a search ask of it
  bool quiet;         // the search's lines are not sent (a limited engine's trial searches)
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The banner, then the commands of the back end's input until "quit" or
  // the end of input, which end the engine thread (EngineThreadExit).
  [[noreturn]] void run();

  Options options;
  // Opened at the first initialisation when "OwnBook" asks for it.
  Book book;
  // "position" sets it; every search reads it.
  Game game;
  // Shared by the searches; storage from the first initialisation.
  TranspositionTable table{};
  // From the first initialisation on, with the helper threads "Threads" asks
  // for; each search's eval context holds the weights read from the options
  // and the piece-square table they shape, and lives as long.
  std::unique_ptr<SearchThreads> search;
  // The last search's answer, which "bestmove" sends (at once, or when held).
  SearchResult result{};
  ProtocolState state{};
  StrengthRandom strength_random{1};
  // The front end as the searches' host: their events as UCI lines, their
  // poll reading the commands that arrive.
  std::unique_ptr<SearchHost> host;
};
