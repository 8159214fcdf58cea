// Runs the engine in-process on its own thread over a test back end.
#pragma once

#include <string>
#include <vector>

#include "engine/protocol.h"
#include "runtime/engine_thread.h"
#include "runtime/test_backend.h"

struct EngineRun {
  int code;
  std::vector<std::string> lines;  // everything printed, line by line
  std::string errors;
  std::vector<std::string> logged;
};

inline EngineRun run_engine(std::vector<std::string> input) {
  TestBackend backend(std::move(input));
  BackendScope scope(backend);
  int code = engine_thread_run(engine_main);
  return {code, backend.output_lines(), backend.errors(), backend.logged_input()};
}

inline constexpr const char* BANNER = "Zemrak 2.1 UCI by Harvane";
