/*
 * Opens a regular file for reading, notes its size and modification time, and later compares them
 * with what the open descriptor reports. data_file_open fills the DataFile that the other
 * functions take, and each read names its own offset, so no file position is carried between
 * reads. A failed call leaves the reason in why.
 */
#include "runtime/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "runtime/platform/file_open.h"

namespace {

std::int64_t modified_ns(const struct stat& st) {
  return std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

}  // namespace

DataFileOpen data_file_open(DataFile& file, const char* path, std::string& why) {
  // Closing first lets a DataFile be opened again without leaking its descriptor, and leaves it
  // empty when this open fails.
  data_file_close(file);
  const int fd = regular_file_open(path, O_RDONLY, 0, why);
  // The choice rests on the errno left by regular_file_open, so no other call may come between.
  if (fd < 0) return file_open_missing(errno) ? DataFileOpen::MISSING : DataFileOpen::UNUSABLE;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    why = std::string("fstat(): ") + std::strerror(errno);
    ::close(fd);
    return DataFileOpen::UNUSABLE;
  }
  file.fd = fd;
  file.size = st.st_size;
  file.modified_ns = modified_ns(st);
  return DataFileOpen::OPENED;
}

bool data_file_read(const DataFile& file, std::int64_t offset, void* bytes, std::size_t size,
                    std::string& why) {
  char* out = static_cast<char*>(bytes);
  // pread may deliver less than asked: if 60 of 100 bytes arrive, out and offset move on by 60 and
  // the loop asks for the other 40.
  while (size > 0) {
    const ssize_t n = ::pread(file.fd, out, size, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::string("read error: ") + std::strerror(errno);
      return false;
    }
    if (n == 0) {
      why = "the file ends early (truncated while in use?)";
      return false;
    }
    out += n;
    offset += n;
    size -= std::size_t(n);
  }
  return true;
}

bool data_file_unchanged(const DataFile& file, std::string& why) {
  struct stat st;
  if (::fstat(file.fd, &st) != 0) {
    why = std::string("fstat(): ") + std::strerror(errno);
    return false;
  }
  // The open descriptor is asked, not the path, so a new file put in its place does not count as a
  // change.
  if (st.st_size == file.size && modified_ns(st) == file.modified_ns) return true;
  why = st.st_size < file.size ? "the file was truncated while in use"
                               : "the file was changed while in use";
  return false;
}

void data_file_close(DataFile& file) {
  if (file.fd >= 0) ::close(file.fd);
  // Back to fd -1, so a second close does nothing.
  file = DataFile{};
}
