#include "runtime/backend.h"

#include <atomic>

#include "runtime/engine_thread.h"
#include "runtime/no_destructor.h"

namespace {

// Before any back end is installed: no input, no host, output dropped.
class NullBackend final : public EngineBackend {
 public:
  bool read_line(std::string&) override { return false; }
  bool has_input() override { return true; }
  bool input_ended() override { return true; }
  void write_output(const char*) override {}
  void write_error(const char*) override {}
  [[noreturn]] void exit_engine(int code) override { throw EngineThreadExit{code}; }
  bool host_present() override { return false; }
  bool host_game_over() override { return false; }
  void report_game_over(const char16_t*, const char16_t*) override {}
};

// Never destroyed: an engine thread may print while the process exits.
EngineBackend& null_backend() {
  static NoDestructor<NullBackend> instance;
  return instance.get();
}

std::atomic<EngineBackend*> installed{nullptr};  // null: the null back end

}  // namespace

void backend_install(EngineBackend* backend) { installed.store(backend); }

EngineBackend& backend() {
  EngineBackend* current = installed.load();
  return current != nullptr ? *current : null_backend();
}

bool backend_installed() { return installed.load() != nullptr; }
