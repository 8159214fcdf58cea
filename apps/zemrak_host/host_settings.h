// The host's own settings: the last time control the engine reported, so that
// the clocks match the engine's settings from the first game on.
#pragma once

#include "clocks.h"

// $XDG_CONFIG_HOME/zemrak/zemrak-host.conf (default ~/.config/...).
std::string host_settings_path();
// The stored time control; 25 minutes for the game when there is none.
TimeControl host_time_control_load();
// Writes a temporary file beside it and renames it over the old one.
void host_time_control_save(const TimeControl& control);
