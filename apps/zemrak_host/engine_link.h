// The engine library as a host loads it (dlopen + LoadEngine), and the
// callback object that hands the engine's calls over to the interface's loop.
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "clocks.h"
#include "engine_plugin.h"

struct EngineEvent {
  enum Kind { BEST_MOVE, MESSAGE, GAME_OVER, THINKING, SHOW_ANALYSIS, TIME_CONTROL, ANALYSIS };
  Kind kind;
  std::string text;        // move, message, result, score
  std::string text2;       // reason, analysis line
  int values[7] = {};      // show flag; time control; depth, knps, nodes, time_ms
  bool has_texts = false;  // analysis: false for the statistics-only form
};

// Callbacks arrive on the engine's thread: they are queued, and a byte on a
// pipe wakes the interface's poll.
class EventQueue {
 public:
  EventQueue();
  ~EventQueue();
  void push(EngineEvent event);
  std::vector<EngineEvent> take();
  int wake_fd() const { return fds_[0]; }

 private:
  std::mutex mutex_;
  std::deque<EngineEvent> events_;
  int fds_[2] = {-1, -1};
};

class QueuedCallbacks final : public HostCallbacks {
 public:
  QueuedCallbacks(EventQueue& queue, Clocks& clocks) : queue_(queue), clocks_(clocks) {}
  void on_best_move(const char16_t* move) override;
  void on_message(const char16_t* text) override;
  void on_game_over(const char16_t* result, const char16_t* reason) override;
  void reserved_slot_3() override {}
  void on_thinking() override;
  void on_show_analysis(int show) override;
  void on_time_control(int, int, int, int, int, int, int) override;
  void on_analysis(int depth, int knps, int nodes, int time_ms, const char16_t* score,
                   const char* line) override;
  // Answered at once from the clocks (they lock for themselves).
  void get_clocks(int* white, int* black, int* moves_to_go) override;

 private:
  EventQueue& queue_;
  Clocks& clocks_;
};

using LoadEngineFunction = EnginePlugin* (*)(HostCallbacks*);

// Opens the library and finds LoadEngine; false with a message on failure.
// The library stays loaded for the life of the process: an engine thread
// that outlived close must not find its code unmapped.
bool engine_library_open(const std::string& path, LoadEngineFunction& load, std::string& error);

// The default library: libzemrak.so in the library folder of the build tree,
// the install tree or the Debian package, relative to the program's folder.
std::string default_engine_path(const char* argv0);
