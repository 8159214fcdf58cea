/*
 * Keeps one key's values in a map between open_key and close_key. Opening parses the file's lines
 * into the map; reads and writes then touch only the map, and a write marks it dirty. Closing,
 * which the destructor and a repeated open_key also do, writes the whole map back if it is dirty.
 * Strings stay UTF-8 in the map as in the file, and become UTF-16 only at the read and write
 * calls.
 */
#include "runtime/platform/registry.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "runtime/platform/file_open.h"

namespace {

// A settings file larger than this is no settings file; only its start is read.
constexpr std::size_t SETTINGS_FILE_LIMIT = 1 << 20;

const char* FILE_HEADER =
    "# Zemrak settings: one typed value a line (dword:N or string:\"text\")\n";

// The registry stores UTF-16; the file holds UTF-8. Unpaired surrogates
// become U+FFFD rather than invalid UTF-8.
std::string utf8_from_utf16(const char16_t* text) {
  std::string out;
  for (const char16_t* p = text; *p; ++p) {
    std::uint32_t c = *p;
    // Looking at p[1] is valid even for the last unit: it is then the terminator, which is no low
    // surrogate. Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (c >= 0xD800 && c <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
      ++p;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// False for malformed UTF-8 (a hand-edited file): the value then reads as missing.
bool utf16_from_utf8(const std::string& text, std::u16string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size();) {
    unsigned char b = text[i];
    int extra = b < 0x80             ? 0
                : (b & 0xE0) == 0xC0 ? 1
                : (b & 0xF0) == 0xE0 ? 2
                : (b & 0xF8) == 0xF0 ? 3
                                     : -1;
    // Refuses a stray continuation byte, and a sequence whose last byte, at i + extra, would lie
    // past the end.
    if (extra < 0 || (extra > 0 && i + extra >= text.size())) return false;
    // The shift leaves the lead byte's payload bits: mask 0x1F for a two-byte sequence, 0x0F for
    // three, 0x07 for four.
    std::uint32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      unsigned char t = text[i + k];
      if ((t & 0xC0) != 0x80) return false;
      c = (c << 6) | (t & 0x3F);
    }
    i += extra + 1;
    if (c >= 0x10000) {
      c -= 0x10000;
      out += char16_t(0xD800 + (c >> 10));
      out += char16_t(0xDC00 + (c & 0x3FF));
    } else {
      out += char16_t(c);
    }
  }
  return true;
}

// Line breaks must be escaped because open_key parses line by line. unquote accepts exactly these
// five escapes, so a new one has to be added in both.
std::string quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  return out + "\"";
}

// Reads a quoted text that must close the line; false if it is cut or malformed.
bool unquote(const std::string& field, std::string& out) {
  // The size test matters for a field of one quote, which would count as both front and back.
  if (field.size() < 2 || field.front() != '"' || field.back() != '"') return false;
  out.clear();
  for (std::size_t i = 1; i + 1 < field.size(); ++i) {
    char c = field[i];
    if (c == '"') return false;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i >= field.size() - 1) return false;  // a lone backslash before the quote
    switch (field[i]) {
      case '\\':
        out += '\\';
        break;
      case '"':
        out += '"';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      default:
        return false;
    }
  }
  return true;
}

// Stripping \r as well lets a file with CRLF line ends parse.
std::string trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  std::size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Names are written without quoting, so a character that would split the entry at the wrong place
// or start a comment line cannot be allowed in one.
bool valid_name(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (c == '=' || c == '\n' || c == '\r' || c == '#') return false;
  return true;
}

// Creates every missing folder of path with mode 0700.
bool make_folders(const std::string& path) {
  // Cuts the path at each slash and at its end: "/a/b" tries "/a", then "/a/b". Starting at 1
  // skips the root slash.
  for (std::size_t i = 1; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') continue;
    std::string part = path.substr(0, i);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  // mkdir also reports EEXIST for a plain file of that name, so the result is confirmed to be a
  // folder.
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The whole file, at most SETTINGS_FILE_LIMIT bytes of it. False when it is
// missing or cannot be read as a regular file (a FIFO there must not block).
bool read_settings_file(const std::string& path, std::string& text) {
  std::string why;
  const int fd = regular_file_open(path.c_str(), O_RDONLY, 0, why);
  if (fd < 0) return false;
  char chunk[4096];
  bool ok = true;
  while (text.size() < SETTINGS_FILE_LIMIT) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    text.append(chunk, std::size_t(n));
  }
  ::close(fd);
  return ok;
}

// Removes the temporary files of saves that were killed: "<file>.tmp<pid>"
// whose process no longer runs. A save in progress in another process
// keeps its file.
void remove_stale_temporaries(const std::string& file) {
  // A slash is present, since registry_file_path puts one between base and key.
  const std::size_t slash = file.rfind('/');
  const std::string folder = file.substr(0, slash);
  const std::string prefix = file.substr(slash + 1) + ".tmp";
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0 || name.size() == prefix.size()) continue;
    const std::string digits = name.substr(prefix.size());
    // Nine digits at most keep std::stol from throwing and the number within 32 bits.
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(digits));
    // Signal 0 delivers nothing and only tests for the process. EPERM means it exists under
    // another user, so ESRCH alone allows the removal.
    if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    ::unlink((folder + "/" + name).c_str());
  }
  ::closedir(dir);
}

}  // namespace

// XDG_CONFIG_HOME counts only when it is an absolute path; otherwise HOME is tried.
std::string registry_file_path(const char* key_path) {
  std::string base;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/') {
    base = config;
  } else if (const char* home = std::getenv("HOME"); home && home[0]) {
    base = std::string(home) + "/.config";
  } else {
    return "";
  }
  std::string key = key_path;
  const std::string software = "Software\\";
  if (key.compare(0, software.size(), software) == 0) key.erase(0, software.size());
  for (char& c : key)
    if (c == '\\') c = '/';
  // Two dots in a row are refused anywhere, even in "a..b", so that a key cannot climb out of the
  // base folder.
  if (key.empty() || key.find("..") != std::string::npos) return "";
  return base + "/" + key + ".conf";
}

bool RegistryKey::open_key(RegistryRoot, const char* path, bool for_writing) {
  // Must come before file_ changes, because save() writes the old key's pending values to file_.
  close_key();
  file_ = registry_file_path(path);
  if (file_.empty()) return false;
  values_.clear();
  std::string text;
  // A first write has no file yet, so a failed read ends the call only when opening for reading.
  if (!read_settings_file(file_, text) && !for_writing) return false;
  if (for_writing && !make_folders(file_.substr(0, file_.rfind('/')))) return false;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // The first '=' splits the line, so a string value may contain more of them.
    std::size_t eq = line.find('=');
    if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
    std::string name = trim(line.substr(0, eq));
    std::string field = trim(line.substr(eq + 1));
    if (!valid_name(name)) continue;
    Value v{false, 0, {}};
    if (field.rfind("dword:", 0) == 0) {
      std::string digits = field.substr(6);
      char* end = nullptr;
      errno = 0;
      unsigned long long n = std::strtoull(digits.c_str(), &end, 10);
      // strtoull accepts a minus sign and wraps the value, hence the test for it. *end catches
      // trailing characters and errno a 64-bit overflow; 4294967295 passes, 4294967296 is skipped.
      if (digits.empty() || digits[0] == '-' || *end || errno || n > 0xFFFFFFFFull) continue;
      v.number = std::uint32_t(n);
    } else if (field.rfind("string:", 0) == 0) {
      std::u16string check;
      // The converted text is discarded; it only proves that the stored UTF-8 can be read back.
      if (!unquote(field.substr(7), v.text) || !utf16_from_utf8(v.text, check)) continue;
      v.is_string = true;
    } else {
      continue;
    }
    // When a name occurs twice, the later line wins.
    values_[name] = v;
  }
  open_ = true;
  writable_ = for_writing;
  dirty_ = false;
  return true;
}

bool RegistryKey::close_key() {
  bool ok = true;
  // The key closes and its map is emptied even if the save fails, so pending writes cannot be
  // retried.
  if (open_ && writable_ && dirty_) ok = save();
  open_ = false;
  writable_ = false;
  dirty_ = false;
  values_.clear();
  return ok;
}

bool RegistryKey::read_dword(const char* name, std::uint32_t* place) const {
  if (!open_) return false;
  auto it = values_.find(name);
  // A value of the other type reads as missing, and place is left untouched.
  if (it == values_.end() || it->second.is_string) return false;
  *place = it->second.number;
  return true;
}

bool RegistryKey::write_dword(const char* name, std::uint32_t value) {
  if (!open_ || !writable_ || !valid_name(name)) return false;
  values_[name] = Value{false, value, {}};
  dirty_ = true;
  return true;
}

bool RegistryKey::read_string(const char* name, char16_t* place, std::size_t size) const {
  if (!open_) return false;
  auto it = values_.find(name);
  if (it == values_.end() || !it->second.is_string) return false;
  std::u16string wide;
  if (!utf16_from_utf8(it->second.text, wide)) return false;
  // "abc" needs (3 + 1) * 2 = 8 bytes. A smaller buffer gets nothing rather than a cut text.
  if ((wide.size() + 1) * sizeof(char16_t) > size) return false;
  std::memcpy(place, wide.c_str(), (wide.size() + 1) * sizeof(char16_t));
  return true;
}

bool RegistryKey::write_string(const char* name, const char16_t* text) {
  if (!open_ || !writable_ || !valid_name(name)) return false;
  values_[name] = Value{true, 0, utf8_from_utf16(text)};
  dirty_ = true;
  return true;
}

// Builds the file from the map alone, so comments and skipped lines of the old file do not survive
// a save.
bool RegistryKey::save() const {
  std::ostringstream out;
  out << FILE_HEADER;
  for (const auto& [name, v] : values_) {
    if (v.is_string)
      out << name << " = string:" << quote(v.text) << "\n";
    else
      out << name << " = dword:" << v.number << "\n";
  }
  const std::string text = out.str();
  remove_stale_temporaries(file_);
  const std::string temp = file_ + ".tmp" + std::to_string(getpid());
  std::string why;
  // O_TRUNC clears a leftover from an earlier process with the same pid; O_NOFOLLOW refuses a
  // symbolic link at this name.
  int fd = regular_file_open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600, why);
  if (fd < 0) return false;
  bool ok = true;
  for (std::size_t done = 0; ok && done < text.size();) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      ok = false;
    else
      done += std::size_t(n);
  }
  // The data must be on disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  if (ok && fsync(fd) != 0) ok = false;
  if (close(fd) != 0) ok = false;
  if (ok && rename(temp.c_str(), file_.c_str()) != 0) ok = false;
  if (!ok) unlink(temp.c_str());
  return ok;
}
