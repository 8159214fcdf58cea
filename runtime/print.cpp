// Output and ending of the engine.
#include <cstdarg>
#include <cstdio>

#include "runtime/backend.h"
#include "runtime/engine_thread.h"
#include "runtime/platform/debug_output.h"
#include "runtime/platform/text_convert.h"
#include "runtime/shims.h"

namespace {

// One buffer per stream, as the engine thread is their only user.
thread_local char output_buffer[ENGINE_PRINT_SIZE];
thread_local char error_buffer[ENGINE_PRINT_SIZE];

// The debug echo of a printed text, cut to 511 characters as a host's
// debug view takes them.
constexpr std::size_t ECHO_UNITS = 512;

void echo(const char* text) {
  char16_t wide[ECHO_UNITS];
  utf8_to_utf16(text, wide, ECHO_UNITS);
  debug_output(wide);
}

bool output_wanted() { return backend_installed() && backend().output_attached(); }

int format_into(char* buffer, const char* format, va_list args) {
  int length = std::vsnprintf(buffer, ENGINE_PRINT_SIZE, format, args);
  if (length < 0) return buffer[0] = 0, 0;
  return length < int(ENGINE_PRINT_SIZE) ? length : int(ENGINE_PRINT_SIZE) - 1;
}

}  // namespace

int engine_print(const char* format, ...) {
  if (!output_wanted()) return 0;
  va_list args;
  va_start(args, format);
  int length = format_into(output_buffer, format, args);
  va_end(args);
  echo(output_buffer);
  backend().write_output(output_buffer);
  return length;
}

int engine_print_error(const char* format, ...) {
  if (!output_wanted()) return 0;
  va_list args;
  va_start(args, format);
  int length = format_into(error_buffer, format, args);
  va_end(args);
  echo(error_buffer);
  backend().write_error(error_buffer);
  return length;
}

void fatal_error(const char* format, ...) {
  va_list args;
  va_start(args, format);
  format_into(error_buffer, format, args);
  va_end(args);
  if (output_wanted()) {
    echo(error_buffer);
    backend().write_error(error_buffer);
  }
  engine_exit(1);
}

void engine_exit(int code) {
  engine_print("!!!! Sortie de ZUDEvezudOV %d\n", code);
  end_engine_thread(code);
}

void end_engine_thread(int code) {
  backend().exit_engine(code);
  // A back end whose exit_engine came back still must not let the caller go on.
  throw EngineThreadExit{code};
}
