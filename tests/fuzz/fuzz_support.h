// What the fuzz targets share besides the tests' board start-up
// (test_board_startup): a check that stops the run with a message (libFuzzer
// reports the abort with its input). No back end is installed: a fatal error
// then prints nothing and unwinds with EngineThreadExit.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/engine_thread.h"
#include "tests/support/test_board.h"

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
