#include "plugin/plugin_backend.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

#include "engine/engine.h"
#include "plugin/engine_object.h"
#include "plugin/log_file.h"
#include "plugin/plugin_state.h"
#include "plugin/position_line.h"
#include "runtime/backend.h"
#include "runtime/engine_thread.h"
#include "runtime/no_destructor.h"
#include "runtime/pipe.h"

namespace {

// Engine thread only. Plain storage: the thread may still read it while the
// exit handlers of a host that has left run.
char own_command[POSITION_LINE_SIZE];
std::size_t own_length = 0;

class PluginBackend final : public EngineBackend {
 public:
  bool read_line(std::string& line) override {
    // The slot goes before the pipe, so a queued command runs ahead of host commands already
    // waiting. Clearing the length makes it run once.
    if (own_length > 0) {
      line.assign(own_command, own_length);
      own_length = 0;
    } else {
      if (!the_pipe) return false;
      char buffer[INPUT_LINE_SIZE];
      pipe_read_line(the_pipe, buffer, sizeof buffer);
      line = buffer;
    }
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return true;
  }

  bool has_input() override { return own_length > 0 || (the_pipe && pipe_has_input(the_pipe)); }

  bool output_attached() override { return the_engine.load() != nullptr; }

  void write_output(const char* text) override {
    // Logging and handling share one lock, so the log keeps the order in which lines are handled.
    std::lock_guard<std::recursive_mutex> lock(engine_output_lock);
    if (EngineObject* engine = the_engine.load()) {
      log_line(text);
      engine->handle_engine_line(text);
    }
  }

  void write_error(const char* text) override {
    std::lock_guard<std::recursive_mutex> lock(engine_output_lock);
    if (EngineObject* engine = the_engine.load()) {
      log_line(text);
      engine->forward_message(text);
    }
  }

  void log_input(const char* line) override {
    std::lock_guard<std::recursive_mutex> lock(engine_output_lock);
    if (the_engine.load()) log_line(line);
  }

  // An exception unwinds only this thread's stack, where a process exit would take the host down
  // too.
  [[noreturn]] void exit_engine(int code) override { throw EngineThreadExit{code}; }

  bool host_present() override { return the_engine.load() != nullptr; }

  bool host_game_over() override {
    std::lock_guard<std::recursive_mutex> lock(engine_output_lock);
    EngineObject* engine = the_engine.load();
    return engine && engine->is_game_over();
  }

  void report_game_over(const char16_t* result, const char16_t* reason) override {
    std::lock_guard<std::recursive_mutex> lock(engine_output_lock);
    if (EngineObject* engine = the_engine.load()) engine->report_game_over(result, reason);
  }
};

}  // namespace

EngineBackend* plugin_backend() {
  static NoDestructor<PluginBackend> instance;
  return &instance.get();
}

// There is one slot: a second call before the next read replaces the first line. A line longer
// than the buffer is cut, and an empty one leaves the slot empty.
void engine_queue_own_command(const std::string& line) {
  own_length = std::min(line.size(), sizeof own_command);
  std::memcpy(own_command, line.data(), own_length);
}

// Discards the queued command and everything waiting in the pipe, so the next read_line cannot
// return an earlier command.
void plugin_backend_reset_input() {
  own_length = 0;
  if (!the_pipe) return;
  char buffer[INPUT_LINE_SIZE];
  while (pipe_has_input(the_pipe)) pipe_read_line(the_pipe, buffer, sizeof buffer);
}
