// A test host for the built plug-in: loads libzemrak.so with dlopen, records
// every callback (they arrive on the engine thread), points the settings and
// the log at a fresh temporary folder, and reads the log back.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "plugin/engine_plugin.h"
#include "runtime/platform/registry.h"
#include "runtime/platform/text_convert.h"

inline std::string narrow(const char16_t* text) { return text ? utf16_to_utf8(text) : "(null)"; }

// The library, loaded once per test program (the pipe lives as long as it).
inline EnginePlugin* load_engine(HostCallbacks* host) {
  using LoadFunction = EnginePlugin* (*)(HostCallbacks*);
  static LoadFunction load = [] {
    void* library = dlopen(ZEMRAK_LIB_DIR "/libzemrak.so", RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(library, nullptr) << dlerror();
    return library ? reinterpret_cast<LoadFunction>(dlsym(library, "LoadEngine")) : nullptr;
  }();
  return load ? load(host) : nullptr;
}

struct AnalysisCall {
  int depth, knps, nodes, time;
  std::string score;  // "(null)" when none
  std::string line;
};

// What the host has been told so far.
struct HostRecord {
  std::vector<std::string> best_moves;
  std::vector<std::string> messages;
  std::vector<std::pair<std::string, std::string>> game_overs;
  int thinking = 0;
  std::vector<int> show_analysis;
  std::vector<std::vector<int>> time_controls;
  std::vector<AnalysisCall> analyses;
  int clock_requests = 0;
};

class RecordingHost final : public HostCallbacks {
 public:
  int white_ms = 60000, black_ms = 60000, moves_to_go = 30;
  // Called on the engine thread after each best move is recorded.
  std::function<void(const std::string&)> after_best_move;

  void on_best_move(const char16_t* move) override {
    update([&](HostRecord& r) { r.best_moves.push_back(narrow(move)); });
    if (after_best_move) after_best_move(narrow(move));
  }
  void on_message(const char16_t* text) override {
    update([&](HostRecord& r) { r.messages.push_back(narrow(text)); });
  }
  void on_game_over(const char16_t* result, const char16_t* reason) override {
    update([&](HostRecord& r) { r.game_overs.emplace_back(narrow(result), narrow(reason)); });
  }
  void reserved_slot_3() override { ADD_FAILURE() << "slot 3 called"; }
  void on_thinking() override {
    update([](HostRecord& r) { ++r.thinking; });
  }
  void on_show_analysis(int show) override {
    update([&](HostRecord& r) { r.show_analysis.push_back(show); });
  }
  void on_time_control(int a, int b, int c, int d, int e, int f, int g) override {
    update([&](HostRecord& r) { r.time_controls.push_back({a, b, c, d, e, f, g}); });
  }
  void on_analysis(int depth, int knps, int nodes, int time_ms, const char16_t* score,
                   const char* line) override {
    update([&](HostRecord& r) {
      r.analyses.push_back({depth, knps, nodes, time_ms, narrow(score), line ? line : "(null)"});
    });
  }
  void get_clocks(int* white, int* black, int* moves) override {
    update([](HostRecord& r) { ++r.clock_requests; });
    *white = white_ms;
    *black = black_ms;
    *moves = moves_to_go;
  }

  HostRecord record() {
    std::lock_guard<std::mutex> lock(mutex_);
    return record_;
  }
  // True once test holds, false after timeout_ms.
  bool wait_for(const std::function<bool(const HostRecord&)>& test, int timeout_ms = 20000) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                             [&] { return test(record_); });
  }

 private:
  template <class F>
  void update(F change) {
    std::lock_guard<std::mutex> lock(mutex_);
    change(record_);
    changed_.notify_all();
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  HostRecord record_;
};

// One entry of the conversation log: a command the engine read, or a line it
// printed (its "\n" removed).
struct LogEntry {
  bool command;
  std::string text;
  bool operator==(const LogEntry&) const = default;
};

// Fresh settings and log folders for each test; writes settings before the
// engine is loaded and closes a test's engine left open.
class PluginHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zemrak-plugin-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
    setenv("XDG_STATE_HOME", (root_ + "/state").c_str(), 1);
  }
  void TearDown() override {
    if (engine_) engine_->close();
    std::filesystem::remove_all(root_);
  }

  // Values for the settings file, as dwords and strings.
  void write_settings(const std::vector<std::pair<const char*, int>>& numbers,
                      const std::vector<std::pair<const char*, std::u16string>>& texts = {}) {
    RegistryKey key;
    ASSERT_TRUE(key.open_key(REGISTRY_CURRENT_USER, "Software\\Brellix\\Zemrak21", true));
    for (const auto& [name, value] : numbers) key.write_dword(name, std::uint32_t(value));
    for (const auto& [name, value] : texts) key.write_string(name, value.c_str());
    ASSERT_TRUE(key.close_key());
  }
  // A quick clock game without a book, with the log on.
  void write_game_settings(std::vector<std::pair<const char*, int>> extra = {}) {
    extra.insert(extra.begin(), {"Log", 1});
    write_settings(extra, {{"Book", u""}});
  }

  EnginePlugin* start() {
    engine_ = load_engine(&host_);
    return engine_;
  }
  void close() {
    if (engine_) engine_->close();
    engine_ = nullptr;
  }

  std::string log_path() const { return root_ + "/state/zemrak/zemrak.txt"; }
  std::string log_bytes() const {
    std::ifstream in(log_path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<LogEntry> log_entries() const {
    const std::string bytes = log_bytes();
    std::u16string wide;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
      wide += char16_t((unsigned char)bytes[i] | ((unsigned char)bytes[i + 1] << 8));
    std::vector<LogEntry> entries;
    const std::string text = utf16_to_utf8(wide);
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
      std::string entry = text.substr(start, end - start);
      const bool printed = !entry.empty() && entry.back() == '\n';
      if (printed) entry.pop_back();
      entries.push_back({!printed, entry});
    }
    return entries;
  }
  std::vector<std::string> log_commands() const {
    std::vector<std::string> commands;
    for (const LogEntry& e : log_entries())
      if (e.command) commands.push_back(e.text);
    return commands;
  }
  // Waits until the commands the engine has read satisfy test.
  bool wait_for_commands(const std::function<bool(const std::vector<std::string>&)>& test,
                         int timeout_ms = 20000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!test(log_commands())) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  std::string root_;
  RecordingHost host_;
  EnginePlugin* engine_ = nullptr;
};

// The commands after the last one equal to marker (all of them when absent).
inline std::vector<std::string> commands_after(const std::vector<std::string>& commands,
                                               const std::string& marker) {
  for (std::size_t i = commands.size(); i-- > 0;)
    if (commands[i] == marker) return {commands.begin() + long(i) + 1, commands.end()};
  return commands;
}

inline bool contains(const std::vector<std::string>& items, const std::string& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

inline bool has_prefix(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

inline bool ends_with(const std::vector<std::string>& items, const std::vector<std::string>& tail) {
  return items.size() >= tail.size() &&
         std::equal(tail.begin(), tail.end(), items.end() - long(tail.size()));
}
