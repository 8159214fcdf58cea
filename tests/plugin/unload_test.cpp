// Exit and unload under stress, through a host program of their own (a test
// process cannot exit or unload the library under itself).
#include <string>

#include "support/child_process.h"
#include "tests/plugin/plugin_host.h"

namespace {

const std::string STRESS_HOST = ZEMRAK_BIN_DIR "/plugin_stress_host";
const std::string LIBRARY = ZEMRAK_LIB_DIR "/libzemrak.so";

using PluginUnload = PluginHostTest;

// The engine thread of a closed engine is blocked in a host callback past
// close's waits when the host's main() returns: the exit handlers run while
// it goes on inside the library.
TEST_F(PluginUnload, HostExitWhileAClosedEnginesThreadRuns) {
  const ChildResult r = run_program({STRESS_HOST, LIBRARY, "exit-in-callback"}, "");
  EXPECT_EQ(r.code, 0) << r.err;
}

// dlclose while that thread runs leaves the library's code in place; loaded
// again, the library waits for the old thread and plays with a new engine.
TEST_F(PluginUnload, UnloadWhileAClosedEnginesThreadRuns) {
  const ChildResult r = run_program({STRESS_HOST, LIBRARY, "unload-in-callback"}, "");
  EXPECT_EQ(r.code, 0) << r.err;
}

// Twenty rounds of load, a game with the default book, close and unload:
// no descriptor stays open and the heap does not grow (each round used to
// keep its tables, several megabytes, and the book's descriptor).
TEST_F(PluginUnload, LoadingAndUnloadingLeavesNothingBehind) {
  const ChildResult r = run_program({STRESS_HOST, LIBRARY, "cycles", "20"}, "");
  ASSERT_EQ(r.code, 0) << r.err;
  int descriptors = -1;
  long heap = -1;
  ASSERT_EQ(std::sscanf(r.out.c_str(), "descriptors %d heap %ld", &descriptors, &heap), 2) << r.out;
  EXPECT_EQ(descriptors, 0);
  EXPECT_LT(heap, 64 * 1024) << "bytes kept by 19 rounds";
}

}  // namespace
