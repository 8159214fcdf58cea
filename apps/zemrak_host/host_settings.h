// The host's own settings: the last time control the engine reported, so that
// the clocks match the engine's settings from the first game on, and whether
// finished games are saved by themselves.
#pragma once

#include <string>

#include "clocks.h"

struct HostSettings {
  TimeControl time_control;  // 25 minutes for the game when none is stored
  bool autosave = false;
};

// $XDG_CONFIG_HOME/zemrak/zemrak-host.conf (default ~/.config/...): one
// "name value" line each, unknown names and bad values skipped.
std::string host_settings_path();
HostSettings host_settings_load();
// Writes a temporary file beside it and renames it over the old one.
void host_settings_save(const HostSettings& settings);
