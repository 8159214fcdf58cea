#include "runtime/console_backend.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "runtime/engine_thread.h"
#include "runtime/platform/text_convert.h"
#include "runtime/platform/thread.h"

namespace {

struct Line {
  std::string text;
  bool too_long;  // discarded: text is empty
};

// Shared with the reader thread, which may outlive the back end while it is
// blocked on a descriptor that never ends.
struct Input {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Line> lines;
  bool ended = false;
};

constexpr std::size_t READER_STACK_SIZE = 256 * 1024;

// Reads lines whole; one longer than CONSOLE_LINE_LIMIT is dropped as it
// comes (memory stays bounded) and stands in the queue as a discarded line.
void read_lines(Input& input, int fd) {
  std::string partial;
  bool discarding = false;
  char chunk[4096];
  const auto take = [&](const char* bytes, std::size_t n) {
    if (discarding) return;
    if (partial.size() + n > CONSOLE_LINE_LIMIT) {
      discarding = true;
      std::string().swap(partial);
      return;
    }
    partial.append(bytes, n);
  };
  const auto finish_line = [&] {
    input.lines.push_back(Line{std::move(partial), discarding});
    partial.clear();
    discarding = false;
  };
  for (;;) {
    ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    std::size_t start = 0;
    std::lock_guard<std::mutex> lock(input.mutex);
    for (std::size_t i = 0; i < std::size_t(got); ++i) {
      if (chunk[i] != '\n') continue;
      take(chunk + start, i - start);
      finish_line();
      start = i + 1;
    }
    take(chunk + start, std::size_t(got) - start);
    input.changed.notify_all();
  }
  std::lock_guard<std::mutex> lock(input.mutex);
  // A last line without its line feed still counts.
  if (!partial.empty() || discarding) finish_line();
  input.ended = true;
  input.changed.notify_all();
}

class ConsoleBackend final : public EngineBackend {
 public:
  ConsoleBackend(int input_fd, std::FILE* output, std::FILE* error);

  bool read_line(std::string& line) override;
  bool has_input() override;
  bool input_ended() override;
  void write_output(const char* text) override;
  void write_error(const char* text) override;
  [[noreturn]] void exit_engine(int code) override;
  bool console() override { return true; }
  bool host_present() override { return true; }
  bool host_game_over() override { return false; }
  void report_game_over(const char16_t* result, const char16_t* reason) override;

 private:
  std::shared_ptr<Input> input_;
  PlatformThread reader_;
  std::FILE* output_;
  std::FILE* error_;
};

}  // namespace

ConsoleBackend::ConsoleBackend(int input_fd, std::FILE* output, std::FILE* error)
    : input_(std::make_shared<Input>()), output_(output), error_(error) {
  std::shared_ptr<Input> input = input_;
  bool started = reader_.start(
      [input, input_fd] {
        read_lines(*input, input_fd);
        return 0;
      },
      READER_STACK_SIZE);
  if (!started) input_->ended = true;
}

bool ConsoleBackend::read_line(std::string& line) {
  std::unique_lock<std::mutex> lock(input_->mutex);
  input_->changed.wait(lock, [this] { return !input_->lines.empty() || input_->ended; });
  if (input_->lines.empty()) return false;
  Line next = std::move(input_->lines.front());
  input_->lines.pop_front();
  lock.unlock();
  // The discarded line reads as an empty one, which no command matches.
  if (next.too_long) write_output(TOO_LONG_MESSAGE);
  line = std::move(next.text);
  return true;
}

bool ConsoleBackend::has_input() {
  std::lock_guard<std::mutex> lock(input_->mutex);
  return !input_->lines.empty() || input_->ended;
}

bool ConsoleBackend::input_ended() {
  std::lock_guard<std::mutex> lock(input_->mutex);
  return input_->lines.empty() && input_->ended;
}

void ConsoleBackend::write_output(const char* text) {
  std::fputs(text, output_);
  std::fflush(output_);
}

void ConsoleBackend::write_error(const char* text) {
  std::fputs(text, error_);
  std::fflush(error_);
}

void ConsoleBackend::exit_engine(int code) {
  std::fflush(output_);
  std::fflush(error_);
  throw EngineThreadExit{code};
}

void ConsoleBackend::report_game_over(const char16_t* result, const char16_t* reason) {
  std::string line = "info string " + utf16_to_utf8(result) + " " + utf16_to_utf8(reason) + "\n";
  write_output(line.c_str());
}

std::unique_ptr<EngineBackend> console_backend_create(int input_fd, std::FILE* output,
                                                      std::FILE* error) {
  return std::make_unique<ConsoleBackend>(input_fd, output, error);
}

int console_engine_run(const std::function<void()>& engine) {
  // Kept to the end of the process: the reader may still be blocked on stdin.
  static std::unique_ptr<EngineBackend> console = console_backend_create(0, stdout, stderr);
  backend_install(console.get());
  // A GUI that goes away shows as the end of input, not as a signal.
  signal(SIGPIPE, SIG_IGN);
  return engine_thread_run(engine);
}
