// zemrak-host: play the Zemrak engine library in a terminal.
//
//   zemrak-host [--engine PATH/libzemrak.so]
#include <cstdio>
#include <cstring>
#include <string>

#include "engine_link.h"
#include "host_app.h"
#include "terminal.h"

int main(int argc, char** argv) {
  std::string library = default_engine_path(argv[0]);
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--engine") && i + 1 < argc) {
      library = argv[++i];
    } else if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      std::printf(
          "usage: %s [--engine PATH/libzemrak.so]\n"
          "Plays the Zemrak engine library in the terminal; type help in it.\n",
          argv[0]);
      return 0;
    } else {
      std::fprintf(stderr, "usage: %s [--engine PATH/libzemrak.so]\n", argv[0]);
      return 2;
    }
  }
  LoadEngineFunction load = nullptr;
  std::string error;
  if (!engine_library_open(library, load, error)) {
    std::fprintf(stderr, "zemrak-host: %s\n", error.c_str());
    return 1;
  }
  HostApp app;
  terminal_start();
  bool started = app.start(load, error);
  if (started) app.run();
  terminal_end();
  if (!started) {
    std::fprintf(stderr, "zemrak-host: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
