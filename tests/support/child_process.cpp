/*
 * Forks a child with its standard streams on pipes, then reaps it once both outputs reach end of
 * file. Input, stdout and stderr are served concurrently, because a child blocked on one full pipe
 * would otherwise stall the rest.
 */
#include "support/child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

namespace {

void drain(int fd, std::string& into) {
  char chunk[65536];
  for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;) into.append(chunk, std::size_t(n));
}

}  // namespace

ChildResult run_child(const std::function<int()>& body, const std::string& input) {
  // A child that exits without reading all its input must not kill the test.
  ::signal(SIGPIPE, SIG_IGN);
  int in[2], out[2], err[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) return {-1, "", "pipe failed"};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    // If in[1] stayed open here, the child would hold its own stdin open and never see end of
    // file.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
    // _Exit skips stdio flushing, so text buffered before the fork is not printed twice; body must
    // flush its own.
    std::_Exit(body());
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  std::thread feeder([&] {
    for (std::size_t done = 0; done < input.size();) {
      ssize_t n = ::write(in[1], input.data() + done, input.size() - done);
      if (n <= 0) break;
      done += std::size_t(n);
    }
    ::close(in[1]);
  });
  ChildResult result{-1, "", ""};
  std::thread err_reader([&] { drain(err[0], result.err); });
  drain(out[0], result.out);
  err_reader.join();
  feeder.join();
  ::close(out[0]);
  ::close(err[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child killed by signal 9 gives 128 + 9 = 137.
  result.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

ChildResult run_program(const std::vector<std::string>& argv, const std::string& input) {
  return run_child(
      [&argv] {
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        // Reached only when execv fails, so a bad path yields code 127.
        return 127;
      },
      input);
}
