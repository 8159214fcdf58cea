// The engine's standard input.
#include <cstring>

#include "runtime/backend.h"
#include "runtime/shims.h"

bool my_file_read_line(std::string& line) {
  if (!backend().read_line(line)) return false;
  std::size_t end = line.find('\n');
  if (end != std::string::npos) line.resize(end);
  // Input with CR LF line ends loses the CR too: "go\r" becomes "go".
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool my_file_read_line(char* buffer, std::size_t size) {
  std::string line;
  if (!my_file_read_line(line)) return false;
  // With size 0 the line is still consumed, but not even the terminator is written.
  if (size == 0) return true;
  // A longer line is cut and its rest is lost.
  std::size_t n = line.size() < size - 1 ? line.size() : size - 1;
  std::memcpy(buffer, line.data(), n);
  buffer[n] = 0;
  return true;
}
