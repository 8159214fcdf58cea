/*
 * Plays the host for an engine under test: queued lines go in, while output, errors, logged input
 * and game-over reports pile up for the test to read. One mutex guards these stores, and the
 * getters return copies, so a test may look while the engine runs. One condition variable serves
 * both a reader waiting for input and a test waiting for output.
 */
#include "runtime/test_backend.h"

#include <chrono>

#include "runtime/engine_thread.h"
#include "runtime/platform/text_convert.h"

TestBackend::TestBackend(std::vector<std::string> lines, bool keep_open)
    : input_(lines.begin(), lines.end()), closed_(!keep_open) {}

void TestBackend::push_line(std::string line) {
  std::lock_guard<std::mutex> lock(mutex_);
  input_.push_back(std::move(line));
  // Readers and output waiters share this condition, so waking just one could pick the wrong one.
  changed_.notify_all();
}

void TestBackend::close_input() {
  std::lock_guard<std::mutex> lock(mutex_);
  closed_ = true;
  changed_.notify_all();
}

std::string TestBackend::output() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return output_;
}

std::vector<std::string> TestBackend::output_lines() const {
  // output() takes the lock itself and returns a copy; holding the non-recursive mutex here as
  // well would deadlock.
  std::string text = output();
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  // Keeps a last line that has no line feed yet: "a\n\nb" gives "a", "" and "b", while "a\n" gives
  // just "a".
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string TestBackend::errors() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return errors_;
}

bool TestBackend::wait_for_output(const std::string& needle, int timeout_ms) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                           [&] { return output_.find(needle) != std::string::npos; });
}

std::vector<std::string> TestBackend::logged_input() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return logged_;
}

std::vector<std::pair<std::string, std::string>> TestBackend::game_over_reports() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return reports_;
}

bool TestBackend::read_line(std::string& line) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return !input_.empty() || closed_; });
  // Closing does not discard queued lines: they are still handed out, and false comes only once
  // the queue is empty, with line left untouched.
  if (input_.empty()) return false;
  line = std::move(input_.front());
  input_.pop_front();
  return true;
}

bool TestBackend::has_input() {
  std::lock_guard<std::mutex> lock(mutex_);
  // True after closing too, since read_line() then returns at once instead of blocking.
  return !input_.empty() || closed_;
}

bool TestBackend::input_ended() {
  std::lock_guard<std::mutex> lock(mutex_);
  return input_.empty() && closed_;
}

void TestBackend::write_output(const char* text) {
  std::lock_guard<std::mutex> lock(mutex_);
  output_ += text;
  changed_.notify_all();
}

void TestBackend::write_error(const char* text) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Wakes nobody, because wait_for_output() searches only output_.
  errors_ += text;
}

void TestBackend::log_input(const char* line) {
  std::lock_guard<std::mutex> lock(mutex_);
  logged_.push_back(line);
}

void TestBackend::exit_engine(int code) { throw EngineThreadExit{code}; }

bool TestBackend::host_present() {
  std::lock_guard<std::mutex> lock(mutex_);
  return present;
}

bool TestBackend::host_game_over() {
  std::lock_guard<std::mutex> lock(mutex_);
  return game_over;
}

void TestBackend::report_game_over(const char16_t* result, const char16_t* reason) {
  std::lock_guard<std::mutex> lock(mutex_);
  game_over = true;
  reports_.emplace_back(utf16_to_utf8(result), utf16_to_utf8(reason));
}
