#include <memory>

#include "apps/commands.h"
#include "engine/engine.h"
#include "runtime/console_backend.h"

// The UCI engine on standard input and output: nothing but UCI on stdout.
int cmd_engine(int, char**) {
  const auto engine = std::make_unique<Engine>();
  return console_engine_run([&] { engine->run(); });
}
