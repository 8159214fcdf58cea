// Runs a child process (a program, or a function in a forked copy of the
// test) with the given standard input; collects its output and exit code.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct ChildResult {
  int code;  // exit code; 128 + signal number when killed by a signal
  std::string out;
  std::string err;
};

ChildResult run_child(const std::function<int()>& body, const std::string& input);
ChildResult run_program(const std::vector<std::string>& argv, const std::string& input);
