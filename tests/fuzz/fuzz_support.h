// What the fuzz targets share: the board's start-up tables, a back end that
// turns fatal errors into EngineThreadExit without output, and a check that
// stops the run with a message (libFuzzer reports the abort with its input).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "board/tables_init.h"
#include "eval/pst.h"
#include "runtime/backend.h"
#include "runtime/engine_thread.h"

class QuietBackend final : public EngineBackend {
 public:
  bool read_line(std::string&) override { return false; }
  bool has_input() override { return true; }
  bool input_ended() override { return true; }
  void write_output(const char*) override {}
  void write_error(const char*) override {}
  [[noreturn]] void exit_engine(int code) override { throw EngineThreadExit{code}; }
  bool host_present() override { return false; }
  bool host_game_over() override { return false; }
  void report_game_over(const char16_t*, const char16_t*) override {}
};

inline void fuzz_board_startup() {
  static const bool done = [] {
    static QuietBackend quiet;
    backend_install(&quiet);
    board_tables_init();
    pst_build(100, 100, 100);
    return true;
  }();
  (void)done;
}

#define FUZZ_CHECK(condition, ...)                                 \
  do {                                                             \
    if (!(condition)) {                                            \
      std::fprintf(stderr, "fuzz check failed: %s: ", #condition); \
      std::fprintf(stderr, __VA_ARGS__);                           \
      std::fprintf(stderr, "\n");                                  \
      std::abort();                                                \
    }                                                              \
  } while (0)

// The input as text, cut at its first NUL and to at most limit bytes.
inline std::string fuzz_text(const unsigned char* data, std::size_t size, std::size_t limit) {
  std::string text(reinterpret_cast<const char*>(data), size < limit ? size : limit);
  const std::size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  return text;
}
