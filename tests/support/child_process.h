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

// The input stays open until the output holds `answers` lines that begin with
// `answer` (as a GUI waits for its answers before it hangs up), or for at
// most a minute; with no answer given it is closed once written.
struct InputHold {
  std::string answer;
  int answers = 1;
};

ChildResult run_child(const std::function<int()>& body, const std::string& input,
                      const InputHold& hold = {});
ChildResult run_program(const std::vector<std::string>& argv, const std::string& input,
                        const InputHold& hold = {});
