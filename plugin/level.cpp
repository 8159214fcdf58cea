/*
 * Shows the playing strength as a list of 18 rows and turns the chosen row back into a limit flag
 * and an Elo. The dialog keeps no level of its own: it reads the current one from the LevelHost
 * when created, and only OK writes one back and then saves the settings. The two row helpers must
 * stay inverse on whole steps, or reopening the dialog would select another level than the one
 * stored.
 */
#include "plugin/level.h"

#include <string>

#include "plugin/resources/level_dialog.h"

namespace {

// Row 0 is full strength, then the Elo steps upwards.
constexpr int LEVEL_ROWS = 2 + (LEVEL_ELO_MAX - LEVEL_ELO_MIN) / LEVEL_ELO_STEP;

int row_elo(int row) { return LEVEL_ELO_MIN + (row - 1) * LEVEL_ELO_STEP; }

// A stored Elo between the steps shows as the nearest one.
int elo_row(int elo) {
  // Out-of-range values go to the end rows; between them half a step is added before the division,
  // so 1249 gives row 3 (1200) and 1250 row 4 (1300).
  if (elo <= LEVEL_ELO_MIN) return 1;
  if (elo >= LEVEL_ELO_MAX) return LEVEL_ROWS - 1;
  return 1 + (elo - LEVEL_ELO_MIN + LEVEL_ELO_STEP / 2) / LEVEL_ELO_STEP;
}

bool level_proc(LiveDialog& dialog, DialogMessage message, int control, void* param) {
  // Creation stores param as the user data, where later messages that bring no param find the
  // host.
  auto* host = static_cast<LevelHost*>(param ? param : dialog.user_data());
  if (!host) return false;
  switch (message) {
    case DIALOG_CREATE: {
      dialog.set_user_data(param);
      dialog.presenter()->shell_init_dialog(
          &dialog, SHELL_DONE_BUTTON | SHELL_FULL_SCREEN | SHELL_EMPTY_MENU_BAR);
      dialog.add_row(IDC_LEVEL, u"Full strength");
      for (int row = 1; row < LEVEL_ROWS; ++row) {
        const std::string text = "Elo " + std::to_string(row_elo(row));
        dialog.add_row(IDC_LEVEL, std::u16string(text.begin(), text.end()));
      }
      int limit = 0, elo = 0;
      host->level_get(&limit, &elo);
      dialog.set_selection(IDC_LEVEL, limit ? elo_row(elo) : 0);
      return true;
    }
    case DIALOG_COMMAND: {
      if (control != DIALOG_OK) return true;
      const int row = dialog.selection(IDC_LEVEL);
      if (row > 0) {
        host->level_apply(1, row_elo(row));
      } else {
        int limit = 0, elo = 0;
        host->level_get(&limit, &elo);
        host->level_apply(0, elo);  // the Elo stays for the next limited game
      }
      host->settings_save();
      dialog.end_dialog(1);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

int level_dialog_run(HostWindow* parent, LevelHost& host) {
  return dialog_run_modal(parent, LEVEL_TEMPLATE, level_proc, &host) == 1 ? 1 : 0;
}
