/*
 * Shows the About box modally, setting up its shell layout on creation and closing on whichever
 * command comes first.
 */
#include "plugin/about.h"

#include "plugin/resources/about_dialog.h"

static bool about_proc(LiveDialog& dialog, DialogMessage message, int control, void*) {
  switch (message) {
    case DIALOG_CREATE:
      dialog.presenter()->shell_init_dialog(
          &dialog, SHELL_DONE_BUTTON | SHELL_FULL_SCREEN | SHELL_EMPTY_MENU_BAR);
      dialog.presenter()->show_input_panel(0);
      return true;
    case DIALOG_COMMAND:
      // The control's id becomes the result that about_dialog_run returns.
      dialog.end_dialog(control);
      return true;
    default:
      return false;
  }
}

int about_dialog_run(HostWindow* parent) {
  return dialog_run_modal(parent, ABOUT_TEMPLATE, about_proc, nullptr);
}
