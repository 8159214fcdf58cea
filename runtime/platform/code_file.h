// Which file the running code was loaded from: the program, or the plug-in
// library when the engine runs inside a host.
#pragma once

#include <string>

struct CodeFile {
  std::string path;      // absolute, symbolic links resolved; empty when unknown
  bool library = false;  // true inside a shared library
};

CodeFile running_code_file();
