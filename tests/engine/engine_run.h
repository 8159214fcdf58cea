// Runs the engine in-process on its own thread over a test back end.
#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/protocol.h"
#include "runtime/engine_thread.h"
#include "runtime/test_backend.h"

struct EngineRun {
  int code;
  std::vector<std::string> lines;  // everything printed, line by line
  std::string errors;
  std::vector<std::string> logged;
  std::shared_ptr<Engine> engine;  // as the run left it
};

// A new engine run to its end on an engine thread, over the installed back end.
inline int run_new_engine(std::shared_ptr<Engine>* kept = nullptr) {
  auto engine = std::make_shared<Engine>();
  const int code = engine_thread_run([&] { engine->run(); });
  if (kept != nullptr) *kept = engine;
  return code;
}

inline EngineRun run_engine(std::vector<std::string> input) {
  TestBackend backend(std::move(input));
  BackendScope scope(backend);
  std::shared_ptr<Engine> engine;
  int code = run_new_engine(&engine);
  return {code, backend.output_lines(), backend.errors(), backend.logged_input(), engine};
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
  std::shared_ptr<Engine> engine;
  int code = run_new_engine(&engine);
  closer.join();
  return {code, backend.output_lines(), backend.errors(), backend.logged_input(), engine};
}

inline constexpr const char* BANNER = "Zemrak 2.1 UCI by Harvane";
