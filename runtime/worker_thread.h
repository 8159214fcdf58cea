// A thread with the engine thread's stack that runs one job at a time and
// waits between jobs: the search's helper threads. The platform layer stays
// behind this header.
#pragma once

#include <memory>

class PlatformThread;

class WorkerThread {
 public:
  // The thread starts at once and waits for its first job.
  WorkerThread();
  // Waits for a running job to end, then ends the thread.
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // False when the thread could not be created: run() then runs nothing.
  bool started() const;
  // Hands job(arg) to the thread; the previous job must have been waited for.
  void run(void (*job)(void*), void* arg);
  // Returns once the job handed over last has ended (at once when idle).
  void wait();

  struct State;  // shared with the thread

 private:
  std::shared_ptr<State> state_;
  std::unique_ptr<PlatformThread> thread_;
  bool started_ = false;
};
