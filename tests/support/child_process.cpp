#include "support/child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

struct Output {
  std::mutex mutex;
  std::condition_variable grew;
};

void drain(int fd, std::string& into, Output* watched = nullptr) {
  char chunk[65536];
  for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;) {
    if (watched == nullptr) {
      into.append(chunk, std::size_t(n));
      continue;
    }
    std::lock_guard<std::mutex> lock(watched->mutex);
    into.append(chunk, std::size_t(n));
    watched->grew.notify_all();
  }
}

int count_line_starts(const std::string& text, const std::string& prefix) {
  int n = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (text.compare(at, prefix.size(), prefix) == 0) ++n;
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return n;
}

}  // namespace

ChildResult run_child(const std::function<int()>& body, const std::string& input,
                      const InputHold& hold) {
  // A child that exits without reading all its input must not kill the test.
  ::signal(SIGPIPE, SIG_IGN);
  int in[2], out[2], err[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) return {-1, "", "pipe failed"};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
    std::_Exit(body());
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  ChildResult result{-1, "", ""};
  Output output;
  bool out_ended = false;
  std::thread feeder([&] {
    for (std::size_t done = 0; done < input.size();) {
      ssize_t n = ::write(in[1], input.data() + done, input.size() - done);
      if (n <= 0) break;
      done += std::size_t(n);
    }
    if (!hold.answer.empty()) {
      std::unique_lock<std::mutex> lock(output.mutex);
      output.grew.wait_for(lock, std::chrono::minutes(1), [&] {
        return out_ended || count_line_starts(result.out, hold.answer) >= hold.answers;
      });
    }
    ::close(in[1]);
  });
  std::thread err_reader([&] { drain(err[0], result.err); });
  drain(out[0], result.out, &output);
  {
    std::lock_guard<std::mutex> lock(output.mutex);
    out_ended = true;
    output.grew.notify_all();
  }
  err_reader.join();
  feeder.join();
  ::close(out[0]);
  ::close(err[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  result.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

ChildResult run_program(const std::vector<std::string>& argv, const std::string& input,
                        const InputHold& hold) {
  return run_child(
      [&argv] {
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        return 127;
      },
      input, hold);
}
