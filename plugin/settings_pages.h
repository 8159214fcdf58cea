// The "Engine options" sheet: the "Time" page (dialog 107) and the "Options"
// page (dialog 108), run over the host's presenter.
#pragma once

#include <cstdint>

#include "plugin/settings_store.h"

struct HostWindow;

// What the sheet needs from the engine object.
class SettingsSheetHost {
 public:
  // The values the pages show when they open; `log` is the process-wide log
  // flag.
  virtual EngineSettings sheet_settings() = 0;
  // Stores the six values and reports them to the host (on_time_control).
  virtual void set_time_control(int type, int game_time, int moves_per_period, int move_increment,
                                int increment_value, int fixed_time) = 0;
  // Sends "Hash" and the book lines only when they changed (not forced).
  virtual void apply_engine_settings(bool forced, int hash, const char16_t* book, int log) = 0;
  // Sends "Modern Search" only when it changed (not forced).
  virtual void apply_modern_search(bool forced, int on) = 0;
  virtual void settings_save() = 0;

 protected:
  ~SettingsSheetHost() = default;
};

// The seven values of on_time_control for a time control: (fixed_time, 0, 0,
// 0, 0, 0, 0) for a fixed time per move, else (0, moves_per_period,
// game_time * 60, 0, 0, 0, increment or 0).
void time_control_values(int type, int game_time, int moves_per_period, int move_increment,
                         int increment_value, int fixed_time, int values[7]);

// Runs the sheet modally over parent. Each page, when the sheet closes, applies
// its values to host whatever the result; settings_save follows only when the
// sheet ended with OK. Returns 1 for OK, else 0; 0 at once for a null parent.
int settings_sheet_run(HostWindow* parent, SettingsSheetHost& host);
