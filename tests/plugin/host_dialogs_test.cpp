// The engine's dialogs as a host opens them through the library.
#include <climits>
#include <cstdlib>

#include "tests/plugin/dialog_script_presenter.h"
#include "tests/plugin/plugin_host.h"

namespace {

std::u16string library_folder() {
  char* full = realpath(ZEMRAK_LIB_DIR, nullptr);
  std::u16string folder = utf8_to_utf16(full ? full : ZEMRAK_LIB_DIR);
  std::free(full);
  return folder + u"/";
}

TEST_F(PluginHostTest, OptionsShowTheDefaultsAndOkStoresAndSendsTheChanges) {
  ASSERT_NE(start(), nullptr);
  engine_->new_game(1, 0, nullptr);  // "readyok": the engine has read every line before
  ScriptPresenter presenter;
  std::u16string book, hash;
  presenter.sheet_script = [&](PropertySheet& sheet) {
    sheet.select_page(1);
    Dialog& options = *sheet.page(1);
    book = text_of(options, 1006);
    hash = text_of(options, 1004);
    options.set_text(options.find(1004), u"8");
    options.set_text(options.find(1006), u"");
    options.click(options.find(1008));  // "Write log" on
    sheet.end(1);
  };
  EXPECT_EQ(engine_->show_options(&presenter), 1);
  EXPECT_EQ(book, library_folder() + u"book_small.bin");
  EXPECT_EQ(hash, u"4");
  EXPECT_EQ(host_.record().time_controls,
            (std::vector<std::vector<int>>{{0, 0, 1500, 0, 0, 0, 0}}));
  RegistryKey key;
  ASSERT_TRUE(key.open_key(REGISTRY_CURRENT_USER, "Software\\Brellix\\Zemrak21", false));
  std::uint32_t stored = 0;
  EXPECT_TRUE(key.read_dword("Hash", &stored));
  EXPECT_EQ(stored, 8u);
  // The log was started by the sheet: what the engine read next is in it.
  ASSERT_TRUE(wait_for_commands([](auto& c) { return c.size() >= 2; }));
  const std::vector<std::string> expected = {"setoption name Hash value 8",
                                             "setoption name OwnBook value false"};
  EXPECT_EQ(log_commands(), expected);
}

TEST_F(PluginHostTest, AboutRunsAsAModalDialogUntilClosed) {
  ASSERT_NE(start(), nullptr);
  ScriptPresenter presenter;
  int template_id = 0;
  presenter.dialog_script = [&](Dialog& dialog) {
    template_id = dialog.template_id();
    dialog.request_close();
  };
  EXPECT_EQ(engine_->menu_command(&presenter, 50014), 1);
  EXPECT_EQ(template_id, 106);
  EXPECT_EQ(presenter.runs, 1);
  EXPECT_EQ(engine_->menu_command(nullptr, 50014), 1) << "no window: nothing shown";
}

}  // namespace
