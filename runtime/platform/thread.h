// Threads with a chosen stack reservation, a readable exit code and a wait
// with a time-out: what the engine thread of the plug-in needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

inline constexpr std::size_t ENGINE_STACK_SIZE = 1048576;
inline constexpr std::uint32_t WAIT_FOREVER = 0xFFFFFFFFu;

class PlatformThread {
 public:
  PlatformThread() = default;
  PlatformThread(const PlatformThread&) = delete;
  PlatformThread& operator=(const PlatformThread&) = delete;
  // A thread still running when its handle goes is left to finish on its own.
  ~PlatformThread();

  // Runs body on a new thread with stack_size bytes reserved; the value it
  // returns is the exit code. False when the thread cannot be created.
  bool start(std::function<int()> body, std::size_t stack_size = ENGINE_STACK_SIZE);
  // True once the thread has ended (at once when it never started);
  // false when timeout_ms passed first. WAIT_FOREVER waits without limit.
  bool wait(std::uint32_t timeout_ms);
  bool started() const { return state_ != nullptr; }
  bool running() const;
  // The exit code once the thread has ended; -1 before.
  int exit_code() const;

  struct State;  // shared by the handle and the running thread

 private:
  std::shared_ptr<State> state_;
  unsigned long handle_ = 0;
  bool joinable_ = false;
};
