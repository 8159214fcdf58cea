// A presenter for tests: runs a script on each dialog or sheet it is given and
// records the shell's requests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/public/host_window.h"

class ScriptPresenter : public HostWindow {
 public:
  std::function<void(Dialog&)> dialog_script;
  std::function<void(PropertySheet&)> sheet_script;
  std::vector<std::uint32_t> init_flags;  // shell_init_dialog and shell_init_sheet
  std::vector<int> input_panel;           // show_input_panel arguments
  int runs = 0;

  void run_dialog(Dialog* dialog) override {
    ++runs;
    if (dialog_script) dialog_script(*dialog);
  }
  void run_sheet(PropertySheet* sheet) override {
    ++runs;
    if (sheet_script) sheet_script(*sheet);
  }
  void shell_init_dialog(Dialog*, std::uint32_t flags) override { init_flags.push_back(flags); }
  void shell_init_sheet(PropertySheet*, std::uint32_t flags) override {
    init_flags.push_back(flags);
  }
  void show_input_panel(std::int32_t show) override { input_panel.push_back(show); }
  void wait_cursor(std::int32_t) override {}
};

// The control with this id, as the presenter addresses it.
inline int ctl(Dialog& d, int id) { return d.find(id); }
inline std::u16string text_of(Dialog& d, int id) { return d.text(d.find(id)); }
