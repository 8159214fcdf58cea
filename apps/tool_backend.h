// The back end of the console program's tools (perft, eval, book): no input;
// a fatal error (a bad FEN, a broken book) prints its message on standard
// error and ends the command with its exit code.
#pragma once

#include <cstdio>
#include <string>

#include "runtime/backend.h"
#include "runtime/engine_thread.h"

class ToolBackend : public EngineBackend {
 public:
  // Engine output (search info lines) is shown only when asked for: a tool
  // that prints its own report drops it.
  explicit ToolBackend(bool show_output = true) : show_output_(show_output) {}

  bool read_line(std::string&) override { return false; }
  bool has_input() override { return false; }
  void write_output(const char* text) override {
    if (show_output_) std::fputs(text, stdout);
  }
  void write_error(const char* text) override { std::fputs(text, stderr); }
  [[noreturn]] void exit_engine(int code) override { throw EngineThreadExit{code}; }
  bool host_present() override { return false; }
  bool host_game_over() override { return false; }
  void report_game_over(const char16_t*, const char16_t*) override {}

 private:
  bool show_output_;
};
