// The engine's print shims inside the plug-in, without an engine thread: what
// they do with and without an engine object to report to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/engine_object.h"
#include "plugin/plugin_backend.h"
#include "plugin/plugin_state.h"
#include "runtime/backend.h"
#include "runtime/platform/debug_output.h"
#include "runtime/shims.h"

namespace {

// Keeps only what the tests look at: the message texts and the depth of each analysis report. The
// other callbacks do nothing, and get_clocks leaves its outputs unset.
class MessageHost final : public HostCallbacks {
 public:
  std::vector<std::u16string> messages;
  std::vector<int> analysis_depths;

  void on_best_move(const char16_t*) override {}
  void on_message(const char16_t* text) override { messages.push_back(text); }
  void on_game_over(const char16_t*, const char16_t*) override {}
  void reserved_slot_3() override {}
  void on_thinking() override {}
  void on_show_analysis(int) override {}
  void on_time_control(int, int, int, int, int, int, int) override {}
  void on_analysis(int depth, int, int, int, const char16_t*, const char*) override {
    analysis_depths.push_back(depth);
  }
  void get_clocks(int*, int*, int*) override {}
};

class PrintShims : public ::testing::Test {
 protected:
  void SetUp() override { backend_install(plugin_backend()); }
  // The object goes first, while the back end is still installed. A test that never calls attach
  // leaves engine_ null and has nothing to destroy.
  void TearDown() override {
    if (engine_) engine_->destroy(1);
    backend_install(nullptr);
  }
  // An engine object the output reaches, as after LoadEngine.
  void attach() {
    // The print calls take no object argument, so the global the_engine is what links them to this
    // one. Analysis output is switched on before the object is published there.
    engine_ = new EngineObject(&host_);
    engine_->set_show_analysis(1);
    the_engine.store(engine_);
  }

  MessageHost host_;
  EngineObject* engine_ = nullptr;
};

TEST_F(PrintShims, WithoutAnEngineObjectNothingHappensAndTheResultIsZero) {
  DebugCapture capture;
  EXPECT_EQ(engine_print("readyok\n"), 0);
  EXPECT_EQ(engine_print_error("some error\n"), 0);
  EXPECT_TRUE(capture.text().empty()) << capture.utf8_text();
}

TEST_F(PrintShims, LinesReachTheObjectAndTheirEchoIsCutTo511Characters) {
  attach();
  DebugCapture capture;
  const std::string line = "info depth 7 seldepth 7 score cp 3 time 10 nodes 20 pv e2e4\n";
  EXPECT_EQ(engine_print("%s", line.c_str()), int(line.size()));
  EXPECT_EQ(host_.analysis_depths, std::vector<int>{7});
  EXPECT_EQ(capture.utf8_text(), line);

  const std::string error(600, 'x');
  // The result counts the whole formatted text, 600 letters and a line feed, although only 511
  // characters are passed on; the line feed is among those cut.
  EXPECT_EQ(engine_print_error("%s\n", error.c_str()), 601);
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].size(), 511u);
  // The capture still holds the first line, so the lengths add up: 60 + 511 = 571.
  EXPECT_EQ(capture.text().size(), line.size() + 511);
}

}  // namespace
