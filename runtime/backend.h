// The seam between the engine and where it runs. The console engine installs
// the console back end; the plug-in installs its own, which routes output to
// the host adapter; tests install the test back end. Exactly one back end is
// active per process; install it before the engine thread starts.
#pragma once

#include <cstddef>
#include <string>

class EngineBackend {
 public:
  virtual ~EngineBackend() = default;

  // Reads one command line without its line end; false at the end of input.
  virtual bool read_line(std::string& line) = 0;
  // True when at least one byte of input waits, or the input has ended (so a
  // poll notices the end); never blocks.
  virtual bool has_input() = 0;
  // True once the input has ended and every line before the end was read.
  virtual bool input_ended() { return false; }
  // False while output has nowhere to go (the plug-in between engine
  // objects): the print shims then drop it, echo included, and report 0.
  virtual bool output_attached() { return true; }
  // One formatted output text, "\n" included, on standard output / error.
  virtual void write_output(const char* text) = 0;
  virtual void write_error(const char* text) = 0;
  // Each command line as the engine receives it, for the conversation log.
  virtual void log_input(const char* /*line*/) {}
  // Ends the engine with the code. Both the console and the plug-in throw
  // EngineThreadExit (runtime/engine_thread.h), which unwinds to the engine
  // thread's entry; nothing on the engine thread may swallow it.
  [[noreturn]] virtual void exit_engine(int code) = 0;

  // True for the console program, whose lines a person or a GUI types: it is
  // told of mistakes (an unknown option name) that the plug-in's adapter,
  // which sends only what it knows, never makes.
  virtual bool console() { return false; }

  // The host side of a finished game (the plug-in's engine object).
  virtual bool host_present() = 0;
  virtual bool host_game_over() = 0;
  virtual void report_game_over(const char16_t* result, const char16_t* reason) = 0;
};

// Null puts back the default back end: no input, output dropped.
void backend_install(EngineBackend* backend);
EngineBackend& backend();
// False while the default back end is in place.
bool backend_installed();
