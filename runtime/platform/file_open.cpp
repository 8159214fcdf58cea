/*
 * Opens a name without waiting, then judges the descriptor itself, so the check and the caller's
 * later reads concern the same file. The failure paths share one helper that closes, explains and
 * sets errno; success clears the reason and gives back a blocking descriptor.
 */
#include "runtime/platform/file_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

struct FileKind {
  mode_t type;
  const char* words;
};

constexpr FileKind NOT_REGULAR[] = {
    {S_IFDIR, "is a directory"},    {S_IFIFO, "is a FIFO"},    {S_IFCHR, "is a device"},
    {S_IFBLK, "is a block device"}, {S_IFSOCK, "is a socket"},
};

const char* kind_words(mode_t mode) {
  for (const FileKind& k : NOT_REGULAR)
    if ((mode & S_IFMT) == k.type) return k.words;
  return "is not a regular file";
}

// Sets errno last, because close and the string assignment can change it; callers pass a copy
// saved earlier. A negative fd means there is nothing to close.
int fail(int fd, int error, std::string& why, const char* words) {
  if (fd >= 0) ::close(fd);
  why = words;
  errno = error;
  return -1;
}

}  // namespace

int regular_file_open(const char* path, int flags, int mode, std::string& why) {
  const int fd = ::open(path, flags | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) {
    const int error = errno;
    // A FIFO without a reader refuses a non-blocking writer with ENXIO.
    struct stat st;
    if (error == ENXIO && ::stat(path, &st) == 0 && !S_ISREG(st.st_mode))
      return fail(-1, error, why, kind_words(st.st_mode));
    return fail(-1, error, why, std::strerror(error));
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    const int error = errno;
    return fail(fd, error, why, std::strerror(error));
  }
  if (!S_ISREG(st.st_mode))
    return fail(fd, S_ISDIR(st.st_mode) ? EISDIR : EINVAL, why, kind_words(st.st_mode));
  // Drops O_NONBLOCK alone and keeps the other status flags, such as O_APPEND.
  const int status = ::fcntl(fd, F_GETFL);
  if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
    const int error = errno;
    return fail(fd, error, why, std::strerror(error));
  }
  why.clear();
  return fd;
}

bool file_open_missing(int error) { return error == ENOENT || error == ENOTDIR; }
