#include "plugin/plugin_state.h"

#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>

#include "plugin/engine_object.h"
#include "runtime/platform/thread.h"

std::atomic<EngineObject*> the_engine{nullptr};
std::recursive_mutex engine_output_lock;

namespace {

// Host thread only. A plain pointer: the exit handlers must not free the
// record while the detach still asks it whether the thread has ended.
PlatformThread* lingering_thread = nullptr;
EngineObject* lingering_object = nullptr;

// Marks the library as never to be unloaded (the engine thread runs its code).
void library_pin() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&library_pin), &info) == 0 || !info.dli_fname) return;
  dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace

bool engine_detach(EngineObject* engine) {
  // Polled rather than a timed lock, which ThreadSanitizer cannot follow.
  const auto give_up =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(DETACH_TIMEOUT_MS);
  bool locked = engine_output_lock.try_lock();
  while (!locked && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    locked = engine_output_lock.try_lock();
  }
  EngineObject* expected = engine;
  the_engine.compare_exchange_strong(expected, nullptr);
  if (locked) engine_output_lock.unlock();
  return locked;
}

void lingering_thread_keep(std::unique_ptr<PlatformThread> thread, EngineObject* object) {
  if (!thread || !thread->running()) {
    if (object) object->destroy(1);  // the thread has left its callback
    return;
  }
  library_pin();
  // One at most: LoadEngine starts no engine while an old one runs.
  if (!lingering_thread_finished(0)) return;
  lingering_thread = thread.release();
  lingering_object = object;
}

bool lingering_thread_finished(std::uint32_t timeout_ms) {
  if (!lingering_thread) return true;
  if (!lingering_thread->wait(timeout_ms)) return false;
  delete lingering_thread;
  lingering_thread = nullptr;
  if (EngineObject* object = std::exchange(lingering_object, nullptr)) object->destroy(1);
  return true;
}
