// A back end for tests: scripted command lines in, every output text kept.
// Its input ends after the scripted lines unless it is kept open, in which
// case push_line() feeds more from another thread and close_input() ends it.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/backend.h"

class TestBackend : public EngineBackend {
 public:
  explicit TestBackend(std::vector<std::string> lines = {}, bool keep_open = false);

  void push_line(std::string line);
  void close_input();

  // Everything written so far, as one text, and split into lines.
  std::string output() const;
  std::vector<std::string> output_lines() const;
  std::string errors() const;
  // Waits until the output holds needle; false after timeout_ms.
  bool wait_for_output(const std::string& needle, int timeout_ms) const;
  std::vector<std::string> logged_input() const;
  // (result, reason) of each report_game_over, in UTF-8.
  std::vector<std::pair<std::string, std::string>> game_over_reports() const;

  bool read_line(std::string& line) override;
  bool has_input() override;
  bool input_ended() override;
  void write_output(const char* text) override;
  void write_error(const char* text) override;
  void log_input(const char* line) override;
  [[noreturn]] void exit_engine(int code) override;
  bool host_present() override;
  bool host_game_over() override;
  void report_game_over(const char16_t* result, const char16_t* reason) override;

  // The host side, as a test wants it; a report sets game_over.
  bool present = true;
  bool game_over = false;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::deque<std::string> input_;
  bool closed_;
  std::string output_;
  std::string errors_;
  std::vector<std::string> logged_;
  std::vector<std::pair<std::string, std::string>> reports_;
};

// Installs a back end for the life of a scope, then puts the default back.
class BackendScope {
 public:
  explicit BackendScope(EngineBackend& backend) { backend_install(&backend); }
  ~BackendScope() { backend_install(nullptr); }
  BackendScope(const BackendScope&) = delete;
  BackendScope& operator=(const BackendScope&) = delete;
};
