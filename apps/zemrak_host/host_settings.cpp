/*
 * Keeps the time control and the autosave choice in a small text file. Loading starts from the
 * defaults and lets each good line replace one field, so a missing file simply gives the defaults.
 * Saving writes all five lines, and their names must match those the loader tests for. Both build
 * the path from the environment on each call.
 */
#include "host_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::string config_folder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // A relative path is ignored and the HOME rule applies.
  if (xdg && *xdg == '/') return std::string(xdg) + "/zemrak";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.config/zemrak";
}

}  // namespace

std::string host_settings_path() { return config_folder() + "/zemrak-host.conf"; }

HostSettings host_settings_load() {
  HostSettings settings;
  TimeControl& control = settings.time_control;
  std::ifstream in(host_settings_path());
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name, word;
    // A line needs a name and a value; anything after them is ignored.
    if (!(fields >> name >> word)) continue;
    if (name == "autosave" && (word == "on" || word == "off")) settings.autosave = word == "on";
    std::istringstream number(word);
    int value = 0;
    if (!(number >> value) || value < 0) continue;
    if (name == "fixed_seconds") control.fixed_seconds = value;
    if (name == "moves_per_period") control.moves_per_period = value;
    // Zero is refused here alone, so the default period stays; for the other numbers zero is kept.
    if (name == "period_seconds" && value > 0) control.period_seconds = value;
    if (name == "increment_seconds") control.increment_seconds = value;
  }
  return settings;
}

void host_settings_save(const HostSettings& settings) {
  const TimeControl& control = settings.time_control;
  std::string folder = config_folder();
  std::string parent = folder.substr(0, folder.rfind('/'));
  // Parent first, since mkdir() makes one level. Failure, such as a folder that exists, is
  // ignored: opening the file shows whether it matters.
  mkdir(parent.c_str(), 0700);
  mkdir(folder.c_str(), 0700);
  std::string path = host_settings_path();
  std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << "fixed_seconds " << control.fixed_seconds << "\n"
        << "moves_per_period " << control.moves_per_period << "\n"
        << "period_seconds " << control.period_seconds << "\n"
        << "increment_seconds " << control.increment_seconds << "\n"
        << "autosave " << (settings.autosave ? "on" : "off") << "\n";
    // Flushed before the test, so that a failed write shows up here and the old file is left in
    // place.
    out.flush();
    if (!out) {
      std::remove(temporary.c_str());
      return;
    }
  }
  std::rename(temporary.c_str(), path.c_str());
}
