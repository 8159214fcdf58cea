#include "plugin/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "runtime/platform/file_open.h"
#include "runtime/platform/text_convert.h"

namespace {

constexpr std::size_t LOG_LINE_UNITS = 16384;  // wide characters of one entry

std::atomic<bool> log_enabled{false};
// The engine thread writes entries; the host thread starts and closes the log.
std::mutex log_mutex;
int log_fd = -1;

bool make_private_folders(const std::string& path) {
  for (std::size_t i = 1; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') continue;
    if (mkdir(path.substr(0, i).c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A FIFO or device at the path is refused without blocking; a file that was
// already there is made private too (its mode came from whoever made it).
int open_log(int extra_flags) {
  const std::string path = log_file_path();
  if (path.empty() || !make_private_folders(path.substr(0, path.rfind('/')))) return -1;
  std::string why;
  const int fd =
      regular_file_open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | extra_flags, 0600, why);
  if (fd < 0) return -1;
  if (fchmod(fd, 0600) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

void write_all(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a full disk loses the entry, nothing more
    p += n;
    size -= std::size_t(n);
  }
}

// UTF-16 code units in little-endian byte order, whatever the host's order.
std::size_t to_le_bytes(const char16_t* units, std::size_t count, unsigned char* bytes) {
  for (std::size_t i = 0; i < count; ++i) {
    bytes[2 * i] = static_cast<unsigned char>(units[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<unsigned char>(units[i] >> 8);
  }
  return 2 * count;
}

bool is_progress_line(const char* line) {
  if (std::strncmp(line, "info currmove", 13) == 0) return true;
  return std::strncmp(line, "info depth", 10) == 0 && std::strstr(line, "score") == nullptr;
}

}  // namespace

std::string log_file_path() {
  std::string base;
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/') {
    base = state;
  } else if (const char* home = std::getenv("HOME"); home && home[0]) {
    base = std::string(home) + "/.local/state";
  } else {
    return "";
  }
  return base + "/zemrak/zemrak.txt";
}

void log_set_enabled(bool on) { log_enabled.store(on); }
bool log_is_enabled() { return log_enabled.load(); }

void log_start() {
  std::lock_guard<std::mutex> lock(log_mutex);
  int fd = open_log(O_TRUNC);
  if (fd < 0) return;
  const unsigned char mark[2] = {0xFF, 0xFE};
  write_all(fd, mark, sizeof mark);
  close(fd);
}

void log_line(const char* line) {
  if (!log_enabled.load() || is_progress_line(line)) return;
  std::lock_guard<std::mutex> lock(log_mutex);
  static char16_t wide[LOG_LINE_UNITS];
  static unsigned char bytes[2 * LOG_LINE_UNITS];
  std::size_t n = utf8_to_utf16(line, wide, LOG_LINE_UNITS - 2);
  wide[n++] = u'\r';
  wide[n++] = u'\n';
  std::size_t size = to_le_bytes(wide, n, bytes);
  // O_APPEND: a log started anew while this one is open is written from its end.
  if (log_fd < 0) log_fd = open_log(O_APPEND);
  if (log_fd >= 0) write_all(log_fd, bytes, size);
}

void log_close() {
  std::lock_guard<std::mutex> lock(log_mutex);
  if (log_fd >= 0) close(log_fd);
  log_fd = -1;
}
