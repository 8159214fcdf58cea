#include "engine_link.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "runtime/data_paths.h"
#include "text.h"

EventQueue::EventQueue() {
  if (pipe(fds_) == 0) {
    for (int fd : fds_) {
      // Both ends are non-blocking: push must not stall the engine's thread on a full pipe, and
      // the drain loop in take ends when read finds nothing left.
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
}

EventQueue::~EventQueue() {
  for (int fd : fds_)
    if (fd >= 0) ::close(fd);
}

void EventQueue::push(EngineEvent event) {
  {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
  }
  // Written after the event is queued, so a reader woken by the byte finds the event there.
  char byte = 1;
  // A full pipe already holds a wake-up; losing this byte loses nothing.
  [[maybe_unused]] ssize_t n = write(fds_[1], &byte, 1);
}

std::vector<EngineEvent> EventQueue::take() {
  char buffer[256];
  // The pipe is drained before the events are taken. A push in between costs at most one empty
  // wake-up; draining afterwards could swallow the byte of an event still queued.
  while (read(fds_[0], buffer, sizeof buffer) > 0) {
  }
  std::lock_guard lock(mutex_);
  std::vector<EngineEvent> out(events_.begin(), events_.end());
  events_.clear();
  return out;
}

void QueuedCallbacks::on_best_move(const char16_t* move) {
  queue_.push({EngineEvent::BEST_MOVE, utf16_to_utf8(move), {}, {}, false});
}

void QueuedCallbacks::on_message(const char16_t* text) {
  queue_.push({EngineEvent::MESSAGE, utf16_to_utf8(text), {}, {}, false});
}

void QueuedCallbacks::on_game_over(const char16_t* result, const char16_t* reason) {
  queue_.push({EngineEvent::GAME_OVER, utf16_to_utf8(result), utf16_to_utf8(reason), {}, false});
}

void QueuedCallbacks::on_thinking() { queue_.push({EngineEvent::THINKING, {}, {}, {}, false}); }

void QueuedCallbacks::on_show_analysis(int show) {
  queue_.push({EngineEvent::SHOW_ANALYSIS, {}, {}, {show}, false});
}

void QueuedCallbacks::on_time_control(int a, int b, int c, int d, int e, int f, int g) {
  queue_.push({EngineEvent::TIME_CONTROL, {}, {}, {a, b, c, d, e, f, g}, false});
}

void QueuedCallbacks::on_analysis(int depth, int knps, int nodes, int time_ms,
                                  const char16_t* score, const char* line) {
  queue_.push({EngineEvent::ANALYSIS,
               utf16_to_utf8(score),
               line ? line : "",
               {depth, knps, nodes, time_ms},
               score != nullptr});
}

void QueuedCallbacks::get_clocks(int* white, int* black, int* moves_to_go) {
  clocks_.read(white, black, moves_to_go);
}

bool engine_library_open(const std::string& path, LoadEngineFunction& load, std::string& error) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* text = dlerror();
    error = text ? text : "cannot load " + path;
    return false;
  }
  load = reinterpret_cast<LoadEngineFunction>(dlsym(handle, "LoadEngine"));
  if (!load) {
    error = path + ": no LoadEngine export";
    dlclose(handle);
    return false;
  }
  return true;
}

std::string default_engine_path(const char* argv0) {
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string program = n > 0 ? std::string(self, n) : std::string(argv0 ? argv0 : "");
  std::size_t slash = program.rfind('/');
  std::string folder = slash == std::string::npos ? "." : program.substr(0, slash);
  // The library folders of the build tree, the install tree and the package,
  // relative to the host's folder, ':'-separated (set by the build).
  std::vector<std::string> folders;
  append_folders(folders, folder, ZEMRAK_LIBRARY_FROM_PROGRAM);
  for (const std::string& candidate : folders)
    if (access((candidate + "/libzemrak.so").c_str(), F_OK) == 0)
      return candidate + "/libzemrak.so";
  // None there: the error names the build tree's place.
  return folder + "/../lib/libzemrak.so";
}
