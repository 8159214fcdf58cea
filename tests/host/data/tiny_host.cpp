// The smallest host: built against the installed headers only, it loads the
// library, plays 1. e4 and prints the engine's reply.
#include <dlfcn.h>
#include <zemrak/engine_plugin.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>

namespace {

// best_move is written and read under mutex, and arrived wakes the waiting main, so the reply may
// come on a thread other than main's.
class TinyHost final : public HostCallbacks {
 public:
  std::mutex mutex;
  std::condition_variable arrived;
  std::string best_move;

  void on_best_move(const char16_t* move) override {
    std::lock_guard lock(mutex);
    for (; *move; ++move) best_move += static_cast<char>(*move);
    arrived.notify_all();
  }
  void on_message(const char16_t*) override {}
  void on_game_over(const char16_t*, const char16_t*) override {}
  void reserved_slot_3() override {}
  void on_thinking() override {}
  void on_show_analysis(int) override {}
  void on_time_control(int, int, int, int, int, int, int) override {}
  void on_analysis(int, int, int, int, const char16_t*, const char*) override {}
  void get_clocks(int* white, int* black, int* moves_to_go) override {
    *white = *black = 10000;
    *moves_to_go = 0;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  void* library = dlopen(argv[1], RTLD_NOW);
  if (!library) {
    std::printf("dlopen: %s\n", dlerror());
    return 1;
  }
  auto load = reinterpret_cast<EnginePlugin* (*)(HostCallbacks*)>(dlsym(library, "LoadEngine"));
  if (!load) return 1;
  // Static storage keeps the callbacks alive past the end of main's own frame, since the engine is
  // handed a pointer to them.
  static TinyHost host;
  EnginePlugin* engine = load(&host);
  if (!engine) return 1;
  EngineInfo info{};
  info.size = sizeof info;
  engine->get_info(&info);
  engine->new_game(1, 0, nullptr);
  engine->move_played(u"e2e4");
  std::string reply;
  {
    std::unique_lock lock(host.mutex);
    // The predicate covers a reply that came before the wait began as well as a wake-up without
    // one. After 60 s with no move the wait gives up, reply stays empty and the program exits with
    // 1.
    host.arrived.wait_for(lock, std::chrono::seconds(60), [] { return !host.best_move.empty(); });
    reply = host.best_move;
  }
  engine->close();
  // Ten single characters are exactly the length of "Zemrak 2.1", the name the install test looks
  // for in this output.
  std::printf("engine %c%c%c%c%c%c%c%c%c%c replied %s\n", info.name[0], info.name[1], info.name[2],
              info.name[3], info.name[4], info.name[5], info.name[6], info.name[7], info.name[8],
              info.name[9], reply.c_str());
  return reply.empty() ? 1 : 0;
}
