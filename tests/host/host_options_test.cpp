// The settings sheet and the About dialog through the built library, as a
// host presents them: LoadEngine, then show_options / menu_command with a
// scripted presenter.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "plugin/engine_plugin.h"
#include "tests/plugin/dialog_script_presenter.h"

namespace {

// Keeps the seven numbers of each time control report in order of arrival. The mutex lets reports
// come from another thread, and time_controls hands out a copy, so a test compares it without
// holding the lock.
class RecordingHost final : public HostCallbacks {
 public:
  std::vector<std::vector<int>> time_controls() {
    std::lock_guard lock(mutex_);
    return time_controls_;
  }
  void on_best_move(const char16_t*) override {}
  void on_message(const char16_t*) override {}
  void on_game_over(const char16_t*, const char16_t*) override {}
  void reserved_slot_3() override {}
  void on_thinking() override {}
  void on_show_analysis(int) override {}
  void on_time_control(int a, int b, int c, int d, int e, int f, int g) override {
    std::lock_guard lock(mutex_);
    time_controls_.push_back({a, b, c, d, e, f, g});
  }
  void on_analysis(int, int, int, int, const char16_t*, const char*) override {}
  void get_clocks(int* white, int* black, int* moves_to_go) override {
    *white = *black = 60000;
    *moves_to_go = 0;
  }

 private:
  std::mutex mutex_;
  std::vector<std::vector<int>> time_controls_;
};

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every file under the folder with its contents, to see that nothing changed.
std::string snapshot(const std::filesystem::path& folder) {
  std::string all;
  // A folder that does not exist yet gives the same empty text as one without files.
  if (!std::filesystem::exists(folder)) return all;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) all += entry.path().string() + "\n" + read_file(entry.path());
  return all;
}

// Loads the library afresh for a test, with an engine that calls back into host_. The engine holds
// a pointer to host_, so TearDown closes it while the members still exist.
class OptionsThroughLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps runs side by side apart, and the removal clears what an earlier process
    // with the same id left behind.
    folder_ =
        std::filesystem::temp_directory_path() / ("zemrak-options-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    // The folders are set before the library is loaded, so that no engine code can run with the
    // user's own settings path.
    setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    setenv("XDG_STATE_HOME", (folder_ / "state").c_str(), 1);
    library_ = dlopen(ZEMRAK_LIB_DIR "/libzemrak.so", RTLD_NOW);
    ASSERT_NE(library_, nullptr) << dlerror();
    auto load = reinterpret_cast<EnginePlugin* (*)(HostCallbacks*)>(dlsym(library_, "LoadEngine"));
    ASSERT_NE(load, nullptr);
    engine_ = load(&host_);
    ASSERT_NE(engine_, nullptr);
  }
  void TearDown() override {
    // TearDown also runs after a failed ASSERT in SetUp, when there may be no engine to close.
    if (engine_) engine_->close();
    std::filesystem::remove_all(folder_);
  }

  std::filesystem::path folder_;
  void* library_ = nullptr;
  RecordingHost host_;
  EnginePlugin* engine_ = nullptr;
};

// Ending the sheet with 1 is OK and with 0 is Cancel, and show_options returns that same number.
// The chosen fixed time must reach the host as one report starting with 4 and must also be in a
// file under config. Without a presenter the call returns 0.
TEST_F(OptionsThroughLibrary, FixedTimeWithOkIsReportedAndSaved) {
  ScriptPresenter presenter;
  presenter.sheet_script = [](PropertySheet& sheet) {
    Dialog& time = *sheet.page(0);
    EXPECT_EQ(text_of(time, 1002), u"25");
    EXPECT_EQ(text_of(time, 1011), u"4");
    time.click(ctl(time, 1013));
    sheet.end(1);
  };
  EXPECT_EQ(engine_->show_options(&presenter), 1);
  EXPECT_EQ(host_.time_controls(), (std::vector<std::vector<int>>{{4, 0, 0, 0, 0, 0, 0}}));
  EXPECT_NE(snapshot(folder_ / "config").find("FixedTime"), std::string::npos);
  EXPECT_EQ(engine_->show_options(nullptr), 0);
}

TEST_F(OptionsThroughLibrary, CancelKeepsTheFileButTheObjectHoldsTheNewValues) {
  ScriptPresenter presenter;
  presenter.sheet_script = [](PropertySheet& sheet) { sheet.end(1); };
  // Without this first OK the two snapshots could both be empty, and their comparison would say
  // little about an existing file.
  ASSERT_EQ(engine_->show_options(&presenter), 1);  // a settings file to compare with
  std::string before = snapshot(folder_ / "config");

  presenter.sheet_script = [](PropertySheet& sheet) {
    Dialog& time = *sheet.page(0);
    time.select_row(ctl(time, 1001), 3);  // "40 moves"
    time.click(ctl(time, 1007));
    sheet.select_page(1);
    Dialog& options = *sheet.page(1);
    options.spin(ctl(options, 1003), 2);
    sheet.end(0);
  };
  EXPECT_EQ(engine_->show_options(&presenter), 0);
  // The cancelled sheet still reports its values, so the last report is the one to look at: 40
  // moves in 1500 s, which are the 25 minutes of the page, with 10 s increment.
  EXPECT_EQ(host_.time_controls().back(), (std::vector<int>{0, 40, 1500, 0, 0, 0, 10}));
  EXPECT_EQ(snapshot(folder_ / "config"), before);

  int selected = -1;
  std::u16string hash;
  // The third sheet changes nothing and only copies what it shows into the captured variables. Row
  // 3 and a hash of 6 can come only from the cancelled sheet, so they show that the engine object
  // kept its values.
  presenter.sheet_script = [&](PropertySheet& sheet) {
    Dialog& time = *sheet.page(0);
    selected = time.selected_row(ctl(time, 1001));
    sheet.select_page(1);
    hash = text_of(*sheet.page(1), 1004);
    sheet.end(0);
  };
  engine_->show_options(&presenter);
  EXPECT_EQ(selected, 3);
  EXPECT_EQ(hash, u"6");
}

TEST_F(OptionsThroughLibrary, AboutOpensFromTheMenuAndEndsWithDone) {
  ScriptPresenter presenter;
  std::u16string caption, version;
  presenter.dialog_script = [&](Dialog& d) {
    caption = d.caption();
    version = text_of(d, 1021);
    d.done();
  };
  EXPECT_EQ(engine_->menu_command(&presenter, 50014), 1);
  // One run means that the command opened a single dialog, and done was enough to end it.
  EXPECT_EQ(presenter.runs, 1);
  EXPECT_EQ(caption, u"About Zemrak");
  EXPECT_EQ(version, u"Zemrak 2.1 Pocket PC Edition\nBuild 2.1.598.1");
}

}  // namespace
