// The settings file reader: any file content is read without a fault, and
// writing back what was read gives a file that reads the same and is stable
// (a second save writes the same bytes).
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "runtime/platform/registry.h"
#include "runtime/platform/text_convert.h"

namespace {

constexpr const char* KEY = "Software\\Brellix\\Zemrak21";
constexpr const char* NAMES[] = {"TimeControlType",
                                 "GameTime",
                                 "MoveCount",
                                 "MoveIncrement",
                                 "IncrementValue",
                                 "FixedTime",
                                 "Hash",
                                 "Book",
                                 "Log"};

std::string file_path() {
  static const std::string path = [] {
    // In memory where there is a tmpfs: every save syncs its file.
    std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    pattern += "/zemrak-settings-fuzz-XXXXXX";
    const char* folder = mkdtemp(pattern.data());
    if (!folder) std::abort();
    setenv("XDG_CONFIG_HOME", folder, 1);
    std::filesystem::create_directories(std::string(folder) + "/Brellix");
    return registry_file_path(KEY);
  }();
  return path;
}

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every known name as read: "d<number>", "s<text>" (UTF-8) or "-".
std::vector<std::string> known_values() {
  std::vector<std::string> out;
  RegistryKey key;
  if (!key.open_key(REGISTRY_CURRENT_USER, KEY, false)) return out;
  for (const char* name : NAMES) {
    std::uint32_t n = 0;
    char16_t text[260];
    if (key.read_dword(name, &n))
      out.push_back("d" + std::to_string(n));
    else if (key.read_string(name, text, sizeof text))
      out.push_back("s" + utf16_to_utf8(text));
    else
      out.push_back("-");
  }
  return out;
}

// Opens for writing and rewrites Hash as it was (7 when it was no number),
// so that the whole file is saved.
void save_again() {
  RegistryKey key;
  if (!key.open_key(REGISTRY_CURRENT_USER, KEY, true)) return;
  std::uint32_t n = 7;
  key.read_dword("Hash", &n);
  key.write_dword("Hash", n);
  key.close_key();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string path = file_path();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  std::vector<std::string> before = known_values();
  save_again();
  const std::string first_save = contents(path);
  const std::vector<std::string> after = known_values();
  FUZZ_CHECK(before.size() == after.size() && after.size() == sizeof NAMES / sizeof NAMES[0],
             "the saved file cannot be read");
  constexpr int HASH = 6;
  if (before[HASH][0] != 'd') before[HASH] = "d7";
  for (std::size_t i = 0; i < before.size(); ++i)
    FUZZ_CHECK(before[i] == after[i], "%s read %s, after saving %s", NAMES[i], before[i].c_str(),
               after[i].c_str());
  save_again();
  FUZZ_CHECK(contents(path) == first_save, "a second save writes other bytes");
  return 0;
}
