/*
 * Runs a callable on a pthread and keeps its outcome in a mutex-guarded state. start() gives the
 * thread its own reference to that state, the thread posts the exit code there, and wait(),
 * running() and exit_code() read nothing else. The pthread itself is joined or detached only in
 * the destructor.
 */
#include "runtime/platform/thread.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

// Shared by the handle and the thread, so either may go first.
struct PlatformThread::State {
  std::function<int()> body;
  std::mutex mutex;
  std::condition_variable ended_signal;
  bool ended = false;
  int exit_code = -1;
};

namespace {

void* thread_main(void* arg) {
  auto* held = static_cast<std::shared_ptr<PlatformThread::State>*>(arg);
  // Declared before the lock, so the mutex is unlocked before this reference, perhaps the last
  // one, goes.
  std::shared_ptr<PlatformThread::State> state = std::move(*held);
  delete held;
  int code = state->body();
  std::lock_guard<std::mutex> lock(state->mutex);
  state->ended = true;
  state->exit_code = code;
  state->ended_signal.notify_all();
  return nullptr;
}

}  // namespace

PlatformThread::~PlatformThread() {
  if (!joinable_) return;
  // Once ended is set, only the thread's last steps remain, so the join is short.
  if (running())
    pthread_detach(handle_);
  else
    pthread_join(handle_, nullptr);
}

bool PlatformThread::start(std::function<int()> body, std::size_t stack_size) {
  // A successful start is never undone in state_, so one object runs at most one thread.
  if (state_) return false;
  auto state = std::make_shared<State>();
  state->body = std::move(body);
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  bool ok = pthread_attr_setstacksize(&attr, stack_size) == 0;
  auto* held = new std::shared_ptr<State>(state);
  pthread_t handle{};
  ok = ok && pthread_create(&handle, &attr, thread_main, held) == 0;
  pthread_attr_destroy(&attr);
  if (!ok) {
    // No thread took the holder over, so it is freed here; state_ stays null and start() may be
    // tried again.
    delete held;
    return false;
  }
  state_ = std::move(state);
  handle_ = handle;
  joinable_ = true;
  return true;
}

bool PlatformThread::wait(std::uint32_t timeout_ms) {
  if (!state_) return true;
  std::unique_lock<std::mutex> lock(state_->mutex);
  if (timeout_ms == WAIT_FOREVER) {
    state_->ended_signal.wait(lock, [this] { return state_->ended; });
    return true;
  }
  return state_->ended_signal.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                       [this] { return state_->ended; });
}

bool PlatformThread::running() const {
  if (!state_) return false;
  std::lock_guard<std::mutex> lock(state_->mutex);
  return !state_->ended;
}

int PlatformThread::exit_code() const {
  if (!state_) return -1;
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->exit_code;
}
