/*
 * Keeps one thread parked on a condition variable and hands it jobs through a single slot. run()
 * fills the slot and sets busy, the thread runs the job and clears busy, and wait() sleeps until
 * then. Both directions use the same mutex and condition.
 */
#include "runtime/worker_thread.h"

#include <condition_variable>
#include <mutex>

#include "runtime/platform/thread.h"

struct WorkerThread::State {
  std::mutex mutex;
  std::condition_variable changed;
  void (*job)(void*) = nullptr;
  void* arg = nullptr;
  bool busy = false;  // a job was handed over and has not ended
  bool quit = false;
};

namespace {

int worker_main(WorkerThread::State& s) {
  std::unique_lock<std::mutex> lock(s.mutex);
  for (;;) {
    s.changed.wait(lock, [&s] { return s.busy || s.quit; });
    // Tested before quit, so a job already handed over still runs.
    if (s.busy) {
      void (*job)(void*) = s.job;
      void* arg = s.arg;
      // Unlocked during the job, so that wait() can take the mutex and sleep meanwhile.
      lock.unlock();
      // A job must not end the thread: whatever it throws ends only the job.
      try {
        job(arg);
      } catch (...) {
      }
      lock.lock();
      s.busy = false;
      s.changed.notify_all();
      continue;
    }
    return 0;
  }
}

}  // namespace

WorkerThread::WorkerThread()
    : state_(std::make_shared<State>()), thread_(std::make_unique<PlatformThread>()) {
  std::shared_ptr<State> state = state_;
  started_ = thread_->start([state] { return worker_main(*state); }, ENGINE_STACK_SIZE);
}

WorkerThread::~WorkerThread() {
  if (!started_) return;
  wait();
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->quit = true;
    state_->changed.notify_all();
  }
  // Lets the thread end first, so that ~PlatformThread joins it rather than detaching it.
  thread_->wait(WAIT_FOREVER);
}

bool WorkerThread::started() const { return started_; }

void WorkerThread::run(void (*job)(void*), void* arg) {
  if (!started_) return;
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->job = job;
  state_->arg = arg;
  // The slot holds one job: if another were still running, its end would clear busy and this one
  // would be lost.
  state_->busy = true;
  state_->changed.notify_all();
}

void WorkerThread::wait() {
  if (!started_) return;
  std::unique_lock<std::mutex> lock(state_->mutex);
  state_->changed.wait(lock, [this] { return !state_->busy; });
}
