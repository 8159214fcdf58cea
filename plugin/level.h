// The "Level" dialog: full strength, or a limited strength from the engine's
// calibrated Elo range, in steps of LEVEL_ELO_STEP.
#pragma once

struct HostWindow;

inline constexpr int LEVEL_ELO_MIN = 1000;
inline constexpr int LEVEL_ELO_MAX = 2600;
inline constexpr int LEVEL_ELO_STEP = 100;

// What the dialog needs from the engine object.
class LevelHost {
 public:
  virtual void level_get(int* limit_strength, int* elo) = 0;
  // Stores the level and sends it to the engine when it changed.
  virtual void level_apply(int limit_strength, int elo) = 0;
  virtual void settings_save() = 0;

 protected:
  ~LevelHost() = default;
};

// Runs the dialog modally over parent. OK (the Done button) applies the level
// and saves the settings; a close request leaves everything as it was.
// Returns 1 for OK, else 0; 0 at once for a null parent.
int level_dialog_run(HostWindow* parent, LevelHost& host);
