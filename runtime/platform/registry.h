// The per-user registry. On this platform a key of the current user's hive is
// a small human-readable file of typed values under $XDG_CONFIG_HOME (default
// ~/.config): "Software\Vendor\Product" becomes Vendor/Product.conf, one
// "Name = dword:N" or "Name = string:"text"" line per value, strings in UTF-8.
//
// Writes collect in memory and reach the file when the key is closed, all at
// once and atomically (temporary file "<file>.tmp<pid>" in the same folder,
// fsync, rename), so a crash or a full disk mid-save leaves the previous file
// intact; each save removes the temporary files of killed saves (their
// process no longer runs). A missing, unreadable or hand-mangled file, or
// anything there that is not a regular file (a FIFO must not block), reads
// as missing values; a line that does not parse is skipped.
#pragma once

#include <cstdint>
#include <map>
#include <string>

enum RegistryRoot { REGISTRY_CURRENT_USER };

// The file that stands for a key path of the current user ("" when no home
// folder can be found).
std::string registry_file_path(const char* key_path);

class RegistryKey {
 public:
  RegistryKey() = default;
  ~RegistryKey() { close_key(); }
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  // For reading the file must exist; for writing its folder is created (mode
  // 0700). On failure the key stays closed and every operation fails.
  bool open_key(RegistryRoot root, const char* path, bool for_writing);
  // Saves pending writes; false when that failed (the old file is kept).
  bool close_key();
  bool is_open() const { return open_; }

  bool read_dword(const char* name, std::uint32_t* place) const;
  bool write_dword(const char* name, std::uint32_t value);
  // size is in bytes and must hold the text and its terminator.
  bool read_string(const char* name, char16_t* place, std::size_t size) const;
  bool write_string(const char* name, const char16_t* text);

 private:
  struct Value {
    bool is_string;
    std::uint32_t number;
    std::string text;  // UTF-8
  };
  bool save() const;

  bool open_ = false;
  bool writable_ = false;
  bool dirty_ = false;
  std::string file_;
  std::map<std::string, Value> values_;
};
