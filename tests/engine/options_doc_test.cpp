// The option table of docs/uci.md against the engine's own "uci" answer:
// every option, in order, with its type, default and range as announced.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/engine_run.h"

namespace {

struct Row {
  std::string name, spec;
};

// "option name N type T default D [min A max B] [var V...]" as the docs write
// it: "spin D, A..B", "combo D (V1, V2)", "check D", "string D", "button".
Row row_of_option_line(const std::string& line) {
  static const std::regex form(
      "option name (.+?) type (\\w+)(?: default ?(.*?))?(?: min (-?\\d+) max (-?\\d+))?((?: var "
      ".+?)*)");
  std::smatch m;
  if (!std::regex_match(line, m, form)) return {line, "?"};
  std::string spec = m[2];
  if (spec != "button") spec += " " + m[3].str();
  if (m[4].matched) spec += ", " + m[4].str() + ".." + m[5].str();
  if (m[6].length() > 0) {
    std::string vars = m[6].str().substr(5);  // after the first " var "
    spec += " (" + std::regex_replace(vars, std::regex(" var "), ", ") + ")";
  }
  return {m[1], spec};
}

std::vector<Row> rows_of_docs_table(const std::string& path) {
  std::ifstream in(path);
  std::vector<Row> rows;
  bool in_table = false;
  static const std::regex row("\\| `([^`]+)` \\| ([^|]+) \\|.*");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("| option |", 0) == 0)
      in_table = true;
    else if (in_table && line.empty())
      break;
    std::smatch m;
    if (in_table && std::regex_match(line, m, row)) rows.push_back({m[1], m[2]});
  }
  return rows;
}

TEST(OptionsDoc, TheTableInDocsUciMatchesTheUciAnswer) {
  const EngineRun run = run_engine({"uci", "quit"});
  std::vector<Row> announced;
  for (const std::string& line : run.lines)
    if (line.rfind("option name ", 0) == 0) announced.push_back(row_of_option_line(line));
  const std::vector<Row> documented = rows_of_docs_table(ZEMRAK_SOURCE_DIR "/docs/uci.md");
  ASSERT_FALSE(announced.empty());
  std::ostringstream a, d;
  for (const Row& r : announced) a << r.name << ": " << r.spec << "\n";
  for (const Row& r : documented) d << r.name << ": " << r.spec << "\n";
  EXPECT_EQ(d.str(), a.str()) << "docs/uci.md against the uci answer";
}

}  // namespace
