// The engine object a host gets from LoadEngine: it runs the engine on a
// thread of its own, turns host requests into UCI command lines in the_pipe
// and the engine's output lines into host callbacks.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "plugin/engine_plugin.h"
#include "plugin/level.h"
#include "plugin/position_line.h"
#include "plugin/settings_pages.h"
#include "plugin/settings_store.h"
#include "runtime/platform/sync.h"
#include "runtime/platform/thread.h"

inline constexpr std::uint32_t ANSWER_TIMEOUT_MS = 10000;
inline constexpr std::uint32_t ANSWER_SLICE_MS = 50;
inline constexpr std::uint32_t CLOSE_TIMEOUT_MS = 2000;
inline constexpr const char16_t* NO_ANSWER_MESSAGE = u"Engine did not answer in expected time";

class EngineObject final : public EnginePlugin, public SettingsSheetHost, public LevelHost {
 public:
  explicit EngineObject(HostCallbacks* host);
  EngineObject(const EngineObject&) = delete;
  EngineObject& operator=(const EngineObject&) = delete;

  // Starts the engine thread, waits for "uciok", loads and applies the
  // settings. False when the thread could not be started.
  bool start();

  // EnginePlugin, in slot order.
  int get_info(EngineInfo* info) override;
  void new_game(int host_moves_first, int analyse, const char16_t* fen) override;
  void end_game() override;
  void close() override;
  void move_played(const char16_t* move) override;
  int show_options(WindowHandle parent) override;
  MenuHandle get_menu() override;
  int menu_command(WindowHandle parent, int command) override;
  void set_position(const char16_t* fen) override { set_position_text(fen); }
  void think() override;
  int is_running() override;
  void set_show_analysis(int show) override;
  EnginePlugin* destroy(int flags) override;

  // SettingsSheetHost.
  EngineSettings sheet_settings() override;
  void set_time_control(int type, int game_time, int moves_per_period, int move_increment,
                        int increment_value, int fixed_time) override;
  void apply_engine_settings(bool forced, int hash, const char16_t* book, int log) override;
  void apply_modern_search(bool forced, int on) override;
  void settings_save() override;

  // LevelHost (settings_save as above).
  void level_get(int* limit_strength, int* elo) override;
  void level_apply(int limit_strength, int elo) override;

  // The engine thread's side (engine output for the host).
  void handle_engine_line(const char* line);
  void forward_message(const char* text);
  void report_game_over(const char16_t* result, const char16_t* reason);
  bool is_game_over() const { return game_over.load() != 0; }

 private:
  ~EngineObject();

  void send_command(const char* text);
  void send_wide_command(const char16_t* text);
  void wait_for_answer(const char* command, const char* expected);
  void send_go_line();
  void send_level();
  void send_position();
  std::string position_text();
  // False (the host told why, nothing sent) when the game record refuses it.
  bool set_position_text(const char16_t* fen);
  void refuse_host_text(const char16_t* what, const std::string& why);
  static std::u16string printable(const char16_t* text);

 private:
  // Fields shared with the engine thread are atomics or under a lock.
  std::unique_ptr<PlatformThread> thread;
  HostCallbacks* host;
  std::atomic<std::int32_t> game_over{0};
  // The game's end has been reported: the positions after it (a reply the
  // host sent before it learnt of the end) report nothing again.
  std::atomic<std::int32_t> game_reported{0};
  // A level chosen during a search, still to be sent.
  std::atomic<std::int32_t> level_pending{0};
  std::atomic<std::int32_t> analysing{0};
  std::atomic<std::int32_t> thinking{0};
  std::atomic<std::int32_t> show_analysis{0};
  std::mutex position_lock;
  PositionLine position;
  AutoResetEvent answer_event;
  std::atomic<std::int32_t> expected_length{0};
  std::mutex answer_lock;  // expected_answer
  char expected_answer[32];
  std::int32_t last_depth = 0;  // engine thread only
  Menu* menu = nullptr;
  EngineSettings settings;
  bool engine_set_up = false;  // host thread only: its one-time set-up is done
};
