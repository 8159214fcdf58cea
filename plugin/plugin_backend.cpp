#include "plugin/plugin_backend.h"

#include <mutex>
#include <string>

#include "engine/protocol.h"
#include "plugin/engine_object.h"
#include "plugin/log_file.h"
#include "plugin/plugin_state.h"
#include "runtime/backend.h"
#include "runtime/engine_thread.h"
#include "runtime/pipe.h"

namespace {

std::string own_command;  // engine thread only

class PluginBackend final : public EngineBackend {
 public:
  bool read_line(std::string& line) override {
    if (!own_command.empty()) {
      line.swap(own_command);
      own_command.clear();
    } else {
      if (!the_pipe) return false;
      char buffer[INPUT_LINE_SIZE];
      pipe_read_line(the_pipe, buffer, sizeof buffer);
      line = buffer;
    }
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return true;
  }

  bool has_input() override {
    return !own_command.empty() || (the_pipe && pipe_has_input(the_pipe));
  }

  bool output_attached() override { return the_engine.load() != nullptr; }

  void write_output(const char* text) override {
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

PluginBackend backend_instance;

}  // namespace

EngineBackend* plugin_backend() { return &backend_instance; }

void engine_queue_own_command(const std::string& line) { own_command = line; }

void plugin_backend_reset_input() {
  own_command.clear();
  if (!the_pipe) return;
  char buffer[INPUT_LINE_SIZE];
  while (pipe_has_input(the_pipe)) pipe_read_line(the_pipe, buffer, sizeof buffer);
}
