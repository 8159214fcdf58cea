// Progress of a long tool run on standard error: a bar redrawn in place on a
// terminal (done, rate, time left), plain lines every few seconds otherwise.
#pragma once

#include <cstdio>
#include <string>

class Progress {
 public:
  // seconds_each: the expected time of one item, for the estimate before
  // any has finished (0: unknown).
  Progress(std::FILE* out, int total, const char* unit, double seconds_each);
  // `done` items of all; `where` names the current part ("game 2/5").
  // A forced update always prints a plain line.
  void update(int done, const std::string& where, bool force = false);
  // Clears the bar before other text is written to the same stream.
  void clear();

 private:
  std::string text(int done, const std::string& where) const;

  std::FILE* out_;
  bool terminal_;
  int total_;
  const char* unit_;
  double seconds_each_;
  double start_;
  double last_line_ = -1.0;
  bool bar_shown_ = false;
};
