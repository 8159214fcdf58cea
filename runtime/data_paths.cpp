#include "runtime/data_paths.h"

#include <filesystem>
#include <system_error>

#include "runtime/platform/code_file.h"

namespace {

// Set by the build from the install layouts, ':'-separated, relative to the
// folder of the program or of the library.
#ifndef ZEMRAK_DATA_FROM_PROGRAM
#define ZEMRAK_DATA_FROM_PROGRAM "../share/zemrak"
#endif
#ifndef ZEMRAK_DATA_FROM_LIBRARY
#define ZEMRAK_DATA_FROM_LIBRARY "../share/zemrak"
#endif

}  // namespace

void append_folders(std::vector<std::string>& out, const std::string& base,
                    const std::string& relative) {
  std::size_t from = 0;
  while (from <= relative.size()) {
    std::size_t to = relative.find(':', from);
    if (to == std::string::npos) to = relative.size();
    if (to > from) out.push_back(base + "/" + relative.substr(from, to - from));
    from = to + 1;
  }
}

std::vector<std::string> data_file_folders() {
  std::vector<std::string> folders{""};
  const CodeFile code = running_code_file();
  const std::size_t slash = code.path.rfind('/');
  if (slash == std::string::npos) return folders;
  const std::string base = code.path.substr(0, slash);
  folders.push_back(base);
  append_folders(folders, base, code.library ? ZEMRAK_DATA_FROM_LIBRARY : ZEMRAK_DATA_FROM_PROGRAM);
  return folders;
}

std::string data_file_path(const std::string& name) {
  if (name.empty() || name[0] == '/') return name;
  std::error_code error;
  for (const std::string& folder : data_file_folders()) {
    const std::string path = folder.empty() ? name : folder + "/" + name;
    if (std::filesystem::exists(path, error)) return path;
  }
  return name;
}
