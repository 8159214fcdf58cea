// The seam between the engine and where it runs. The console engine installs
// the console back end; the plug-in installs its own, which routes output to
// the host adapter. Exactly one back end is active per process.
#pragma once

#include <cstddef>
#include <string>

class EngineBackend {
 public:
  virtual ~EngineBackend() = default;

  // Reads one command line without its line end; false at the end of input.
  virtual bool read_line(std::string& line) = 0;
  // True when at least one byte of input waits (never blocks).
  virtual bool has_input() = 0;
  // One formatted output line, "\n" included, on standard output / error.
  virtual void write_output(const char* text) = 0;
  virtual void write_error(const char* text) = 0;
  // Ends the engine with the code (process or engine thread).
  [[noreturn]] virtual void exit_engine(int code) = 0;

  // The host side of a finished game (the plug-in's engine object).
  virtual bool host_present() = 0;
  virtual bool host_game_over() = 0;
  virtual void report_game_over(const char16_t* result, const char16_t* reason) = 0;
};

void backend_install(EngineBackend* backend);
EngineBackend& backend();
