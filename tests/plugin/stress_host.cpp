// A host program for what a test process cannot do to itself: exit while
// the engine thread is still inside the library, and load and unload the
// library many times. Exit code 0 when all went well.
//
//   stress_host LIBRARY exit-in-callback   the host exits while the engine
//                                          thread of a closed engine is
//                                          still blocked in its callback
//   stress_host LIBRARY unload-in-callback the host unloads the library
//                                          while that thread is blocked,
//                                          lets it go on, loads the library
//                                          again and plays with a new engine
//   stress_host LIBRARY cycles N           N rounds of dlopen, LoadEngine,
//                                          a short game, close, dlclose;
//                                          prints the growth of open
//                                          descriptors and of heap bytes
#include <dirent.h>
#include <dlfcn.h>
#include <malloc.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "plugin/engine_plugin.h"

namespace {

using LoadFunction = EnginePlugin* (*)(HostCallbacks*);

std::atomic<bool> in_callback{false};
std::atomic<bool> release{false};
std::atomic<int> best_moves{0};

class Host final : public HostCallbacks {
 public:
  bool block_in_best_move = false;
  void on_best_move(const char16_t*) override {
    ++best_moves;
    if (!block_in_best_move) return;
    in_callback = true;
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void on_message(const char16_t*) override {}
  void on_game_over(const char16_t*, const char16_t*) override {}
  void reserved_slot_3() override {}
  void on_thinking() override {}
  void on_show_analysis(int) override {}
  void on_time_control(int, int, int, int, int, int, int) override {}
  void on_analysis(int, int, int, int, const char16_t*, const char*) override {}
  void get_clocks(int* white, int* black, int* moves) override {
    *white = *black = 200;
    *moves = 0;
  }
};

int open_descriptors() {
  int count = 0;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (readdir(dir)) ++count;
    closedir(dir);
  }
  return count;
}

long heap_bytes() {
  const struct mallinfo2 info = mallinfo2();
  return long(info.uordblks + info.hblkhd);
}

void wait_until(const std::atomic<bool>& flag) {
  while (!flag) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Runs from the exit handlers, after those of the library (registered later,
// run earlier): the engine thread goes on inside the library meanwhile.
void release_the_callback() {
  release = true;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

// The library's LoadEngine, or null (the reason on standard error).
LoadFunction open_library(const char* library, void*& handle) {
  handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (!handle) return std::fprintf(stderr, "%s\n", dlerror()), nullptr;
  return reinterpret_cast<LoadFunction>(dlsym(handle, "LoadEngine"));
}

// A game until the engine's first move.
bool first_move(EnginePlugin* engine) {
  if (!engine) return false;
  const int before = best_moves;
  engine->new_game(0, 0, nullptr);
  while (best_moves == before) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

int exit_in_callback(const char* library) {
  std::atexit(release_the_callback);
  void* handle = nullptr;
  const LoadFunction load = open_library(library, handle);
  if (!load) return 2;
  static Host host;
  host.block_in_best_move = true;
  EnginePlugin* engine = load(&host);
  if (!engine) return 3;
  engine->new_game(0, 0, nullptr);
  wait_until(in_callback);
  engine->close();  // returns while the engine thread is still in the callback
  return 0;
}

int unload_in_callback(const char* library) {
  void* handle = nullptr;
  LoadFunction load = open_library(library, handle);
  if (!load) return 2;
  Host host;
  host.block_in_best_move = true;
  EnginePlugin* engine = load(&host);
  if (!engine) return 3;
  engine->new_game(0, 0, nullptr);
  wait_until(in_callback);
  engine->close();
  dlclose(handle);
  release = true;  // the thread returns into the library's code
  load = open_library(library, handle);
  if (!load) return 4;
  host.block_in_best_move = false;
  engine = load(&host);  // waits for the old thread to end
  if (!first_move(engine)) return 5;
  engine->close();
  dlclose(handle);
  return 0;
}

int cycles(const char* library, int rounds) {
  Host host;
  long heap_after_first = 0;
  int fds_after_first = 0;
  for (int i = 0; i < rounds; ++i) {
    void* handle = nullptr;
    const LoadFunction load = open_library(library, handle);
    if (!load) return 2;
    EnginePlugin* engine = load(&host);
    if (!first_move(engine)) return 3;
    engine->close();
    dlclose(handle);
    if (i == 0) heap_after_first = heap_bytes(), fds_after_first = open_descriptors();
  }
  std::printf("descriptors %+d heap %+ld\n", open_descriptors() - fds_after_first,
              heap_bytes() - heap_after_first);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[2], "exit-in-callback") == 0) return exit_in_callback(argv[1]);
  if (argc >= 3 && std::strcmp(argv[2], "unload-in-callback") == 0)
    return unload_in_callback(argv[1]);
  if (argc >= 4 && std::strcmp(argv[2], "cycles") == 0) return cycles(argv[1], std::atoi(argv[3]));
  std::fprintf(stderr,
               "usage: stress_host LIBRARY exit-in-callback | unload-in-callback | cycles N\n");
  return 2;
}
