#include "runtime/platform/code_file.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace {

std::string program_file() {
  char self[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  return n > 0 ? std::string(self, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace

CodeFile running_code_file() {
  Dl_info info{};
  link_map* map = nullptr;
  // The main program's link map has an empty name (dladdr would give argv[0],
  // which may be a bare name found on PATH).
  if (!dladdr1(reinterpret_cast<void*>(&running_code_file), &info, reinterpret_cast<void**>(&map),
               RTLD_DL_LINKMAP) ||
      !map || !map->l_name || !map->l_name[0])
    return {program_file(), false};
  char* full = realpath(map->l_name, nullptr);
  CodeFile file{full ? full : map->l_name, true};
  std::free(full);
  return file;
}
