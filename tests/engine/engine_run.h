// Runs the engine in-process on its own thread over a test back end.
#pragma once

#include <string>
#include <thread>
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

// As run_engine, but the input ends only once a best move has been sent, as
// a GUI hangs up after its answer (at the end of input a search stops at once).
inline EngineRun run_engine_answered(std::vector<std::string> input) {
  TestBackend backend(std::move(input), true);
  BackendScope scope(backend);
  std::thread closer([&backend] {
    backend.wait_for_output("bestmove", 60000);
    backend.close_input();
  });
  int code = engine_thread_run(engine_main);
  closer.join();
  return {code, backend.output_lines(), backend.errors(), backend.logged_input()};
}

inline constexpr const char* BANNER = "Zemrak 2.1 UCI by Harvane";
