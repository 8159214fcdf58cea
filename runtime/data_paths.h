// Where the engine's installed files are: the same search serves the build
// tree, an install tree (cmake --install) and the Debian package.
#pragma once

#include <string>
#include <vector>

// The folders a relative data file name is looked for in, in order: the
// working folder (""), the folder of the running code (the program, or the
// library for the plug-in), then the data folders of the layouts relative to
// it (../share/zemrak in the build and install trees).
std::vector<std::string> data_file_folders();

// Appends base/R for each R of the ':'-separated relative folders.
void append_folders(std::vector<std::string>& out, const std::string& base,
                    const std::string& relative);

// The first folder's file that exists, or the name as given when none has
// it (and for an absolute name).
std::string data_file_path(const std::string& name);
