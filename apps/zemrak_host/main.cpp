// zemrak-host: play the Zemrak engine library in a terminal.
//
//   zemrak-host [--ascii] [--engine PATH/libzemrak.so] | --help | --version
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine_link.h"
#include "host_app.h"
#include "runtime/version.h"
#include "terminal.h"

namespace {

const char* const USAGE = "usage: %s [--ascii] [--engine PATH/libzemrak.so] | --help | --version\n";

// Figurines need colours for the squares and UTF-8 for the pieces.
BoardStyle board_style(bool ascii) {
  if (!terminal_has_colours()) return BoardStyle::LETTERS;
  return ascii || !terminal_utf8() ? BoardStyle::COLOURED_LETTERS : BoardStyle::FIGURINES;
}

}  // namespace

int main(int argc, char** argv) {
  std::string library = default_engine_path(argv[0]);
  bool ascii = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--engine") && i + 1 < argc) {
      library = argv[++i];
    } else if (!std::strcmp(argv[i], "--ascii")) {
      ascii = true;
    } else if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      std::printf(USAGE, argv[0]);
      std::printf(
          "Plays the Zemrak engine library in the terminal; type help in it.\n"
          "--ascii draws the board in letters instead of figurines.\n");
      return 0;
    } else if (!std::strcmp(argv[i], "--version")) {
      std::puts(ZEMRAK_VERSION_LINE);
      return 0;
    } else {
      std::fprintf(stderr, USAGE, argv[0]);
      return 2;
    }
  }
  // Without a terminal there is no one to play: say so instead of waiting
  // on an input that has ended.
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fprintf(stderr,
                 "zemrak-host needs a terminal (it is a full-screen program); for the UCI engine "
                 "run zemrak\n");
    return 2;
  }
  LoadEngineFunction load = nullptr;
  std::string error;
  if (!engine_library_open(library, load, error)) {
    std::fprintf(stderr, "zemrak-host: %s\n", error.c_str());
    return 1;
  }
  if (!terminal_start(error)) {
    std::fprintf(stderr,
                 "zemrak-host needs a terminal that can show a full screen (%s); for the UCI "
                 "engine run zemrak\n",
                 error.c_str());
    return 2;
  }
  HostApp app(board_style(ascii));
  bool started = app.start(load, error);
  if (started) app.run();
  terminal_end();
  if (!started) {
    std::fprintf(stderr, "zemrak-host: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
