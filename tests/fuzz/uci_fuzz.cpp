// The UCI line dispatcher through the test back end: each input is one
// conversation, a line per input line, run by the engine from its start.
// Searches are held to depth 1 and the table to its smallest size, so that
// each conversation stays short.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/protocol.h"
#include "fuzz_support.h"
#include "runtime/test_backend.h"

namespace {

bool mentions_hash(const std::string& line) {
  std::string lower;
  for (char c : line) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("hash") != std::string::npos;
}

std::vector<std::string> conversation(const std::string& text) {
  std::vector<std::string> lines = {"setoption name Hash value 4"};
  std::size_t start = 0;
  while (start <= text.size() && lines.size() < 64) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    // The dispatcher reads a line as C text; the depth limit must be seen.
    line.resize(std::min(line.find('\0'), line.size()));
    // A table of a gigabyte per run would only make the fuzzer slow.
    if (line.rfind("setoption", 0) == 0 && mentions_hash(line)) continue;
    // Every "go" as the dispatcher reads it (blanks before it are dropped).
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first != std::string::npos && line.compare(first, 2, "go") == 0) line += " depth 1";
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size < 16384 ? size : 16384);
  TestBackend backend(conversation(text));
  backend_install(&backend);
  {
    Engine engine;
    engine_thread_body([&] { engine.run(); });
  }
  backend_install(nullptr);
  return 0;
}
