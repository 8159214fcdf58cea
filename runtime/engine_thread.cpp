#include "runtime/engine_thread.h"

#include <exception>

#include "runtime/platform/debug_output.h"
#include "runtime/platform/thread.h"

int engine_thread_body(const std::function<void()>& body) {
  try {
    body();
    return 0;
  } catch (const EngineThreadExit& exit) {
    return exit.code;
  } catch (const std::exception& error) {
    debug_output("engine thread: uncaught exception: ");
    debug_output(error.what());
    debug_output("\n");
    return 1;
  } catch (...) {
    debug_output("engine thread: uncaught exception\n");
    return 1;
  }
}

int engine_thread_run(const std::function<void()>& body) {
  PlatformThread thread;
  if (!thread.start([&body] { return engine_thread_body(body); }, ENGINE_STACK_SIZE)) return -1;
  thread.wait(WAIT_FOREVER);
  return thread.exit_code();
}
