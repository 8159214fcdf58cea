#include "apps/commands.h"
#include "engine/protocol.h"
#include "runtime/console_backend.h"

// The UCI engine on standard input and output: nothing but UCI on stdout.
int cmd_engine(int, char**) { return console_engine_run(engine_main); }
