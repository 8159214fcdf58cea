// A conversation with the console engine through pipes, as a GUI holds it:
// send a line, wait (with a generous time-out) for a line that starts with a
// prefix, and collect everything the engine printed.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

class PlaySession {
 public:
  PlaySession() {
    int to_child[2], from_child[2];
    if (pipe(to_child) != 0 || pipe(from_child) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(to_child[0], 0);
      dup2(from_child[1], 1);
      close(to_child[0]);
      close(to_child[1]);
      close(from_child[0]);
      close(from_child[1]);
      const std::string program = std::string(ZEMRAK_BIN_DIR) + "/zemrak";
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(to_child[0]);
    close(from_child[1]);
    in_ = to_child[1];
    out_ = from_child[0];
    signal(SIGPIPE, SIG_IGN);
  }
  ~PlaySession() {
    close_input();
    if (pid_ > 0 && exit_code(5.0) == -1) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
  }
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  void send(const std::string& line) {
    const std::string text = line + "\n";
    if (in_ >= 0 && write(in_, text.data(), text.size()) < 0) close_input();
  }
  void close_input() {
    if (in_ >= 0) close(in_);
    in_ = -1;
  }

  // The first line not yet consumed that starts with prefix, or "" when none
  // comes within the time-out. Lines before it are consumed too.
  std::string wait_for(const std::string& prefix, double seconds = 30.0) {
    const auto deadline = now() + seconds;
    for (;;) {
      while (next_ < lines.size()) {
        const std::string& line = lines[next_++];
        if (line.compare(0, prefix.size(), prefix) == 0) return line;
      }
      const double left = deadline - now();
      if (left <= 0 || !read_some(left)) return "";
    }
  }
  // Reads whatever arrives within the time, without waiting for anything.
  void drain(double seconds) {
    const auto deadline = now() + seconds;
    for (double left = seconds; left > 0 && read_some(left); left = deadline - now()) {
    }
  }
  // Lines that start with prefix among everything read so far.
  int count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& line : lines) n += line.compare(0, prefix.size(), prefix) == 0;
    return n;
  }

  // The exit code once the engine ends within the time, else -1.
  int exit_code(double seconds) {
    if (pid_ <= 0) return code_;
    const auto deadline = now() + seconds;
    for (;;) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return code_;
      }
      if (now() >= deadline) return -1;
      drain(0.01);
      usleep(10000);
    }
  }

  // The engine process's threads, as the system lists them; -1 once it ended.
  int threads() const {
    if (pid_ <= 0) return -1;
    const std::string task = "/proc/" + std::to_string(pid_) + "/task";
    DIR* dir = opendir(task.c_str());
    if (dir == nullptr) return -1;
    int n = 0;
    while (const dirent* entry = readdir(dir)) n += entry->d_name[0] != '.';
    closedir(dir);
    return n;
  }

  static double now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  }

  std::vector<std::string> lines;

 private:
  bool read_some(double seconds) {
    if (out_ < 0) return false;
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(seconds * 1000) + 1) <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(out_, buffer, sizeof buffer);
    if (n <= 0) {
      close(out_);
      out_ = -1;
      return false;
    }
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] == '\n') {
        lines.push_back(partial_);
        partial_.clear();
      } else {
        partial_ += buffer[i];
      }
    }
    return true;
  }

  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  int code_ = -1;
  std::size_t next_ = 0;
  std::string partial_;
};
