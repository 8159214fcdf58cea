// The engine's dialogs as keyboard-driven terminal forms: the HostWindow
// this host passes to show_options and menu_command.
//
// Keys: Tab / Shift-Tab move between the controls (and the page tabs and the
// buttons), Up / Down change a number field within its range or the choice
// of a list, PgUp / PgDn by ten, Home / End to a list's ends, digits or
// letters typed on a list pick the row that begins with them, Space toggles
// check and radio buttons, Left / Right on the tabs change the page (in a
// plain dialog they step its list), Enter is OK, Esc is Cancel.
#pragma once

#include <functional>
#include <string>

#include "host_window.h"

class FormPresenter final : public HostWindow {
 public:
  // background: draws the screen behind the form and takes the engine's
  // events, which keep arriving while a form is open.
  FormPresenter(int wake_fd, std::function<void()> background)
      : wake_fd_(wake_fd), background_(std::move(background)) {}

  void run_dialog(Dialog* dialog) override;
  void run_sheet(PropertySheet* sheet) override;
  // A terminal form stays a centred window: the full-screen request is
  // ignored; the Done button is honoured.
  void shell_init_dialog(Dialog*, std::uint32_t flags) override { shell_flags_ = flags; }
  void shell_init_sheet(PropertySheet*, std::uint32_t flags) override { shell_flags_ = flags; }
  // There is no on-screen keyboard in a terminal: the requests are noted on
  // the form's help line only.
  void show_input_panel(std::int32_t show) override { input_panel_ = show != 0; }
  void wait_cursor(std::int32_t on) override;

 private:
  struct Frame {
    int top, left, height, width;
  };
  // Centred, at least min_width wide, at most the screen.
  Frame frame_for(Dialog& dialog, int extra_rows, int min_width = 0) const;
  int content_left(Dialog& dialog, const Frame& frame) const;
  void draw_controls(Dialog& dialog, int top, int left, int width, int focused);
  bool edit_key(Dialog& dialog, int index, int key);
  bool pick_typed_row(Dialog& dialog, int index, const std::string& typed);

  int wake_fd_;
  std::function<void()> background_;
  std::uint32_t shell_flags_ = 0;
  bool input_panel_ = false;
};
