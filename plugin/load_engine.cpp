// The library's entry points: attach and detach when the library is loaded
// and unloaded, and the one export, LoadEngine.
#include <new>

#include "plugin/engine_object.h"
#include "plugin/engine_plugin.h"
#include "plugin/plugin_state.h"
#include "runtime/backend.h"
#include "runtime/pipe.h"
#include "runtime/platform/clock.h"
#include "runtime/shims.h"

namespace {

__attribute__((constructor)) void library_attach() { the_pipe = pipe_create(PIPE_CAPACITY); }

// Runs at dlclose and at the host's exit. An object the host did not close
// is closed here. An engine thread still running (it outlived its close)
// must find everything in place: then nothing is freed, and the library,
// pinned when the thread was left running, is not unmapped either.
__attribute__((destructor)) void library_detach() {
  if (EngineObject* engine = the_engine.load()) engine->close();
  if (!lingering_thread_finished(0)) return;
  backend_install(nullptr);
  pipe_destroy(the_pipe);
  the_pipe = nullptr;
}

}  // namespace

// One engine object at a time: a second LoadEngine before close, or one
// while an old engine thread still runs, returns null, since both engines
// would share the pipe and the engine's state.
extern "C" __attribute__((visibility("default"))) EnginePlugin* LoadEngine(HostCallbacks* host) {
  random_seed(tick_count_ms());
  if (!the_pipe || the_engine.load() || !lingering_thread_finished(LINGER_TIMEOUT_MS))
    return nullptr;
  auto* engine = new (std::nothrow) EngineObject(host);
  if (!engine) return nullptr;
  if (!engine->start()) {
    engine->destroy(1);
    return nullptr;
  }
  return engine;
}
