#include "apps/progress.h"

#include <unistd.h>

#include "runtime/shims.h"

namespace {

constexpr int BAR_WIDTH = 24;
constexpr double PLAIN_LINE_SECONDS = 5.0;

std::string duration(double seconds) {
  const long s = seconds < 0.0 ? 0 : static_cast<long>(seconds + 0.5);
  char text[32];
  if (s >= 3600)
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  else
    std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
  return text;
}

}  // namespace

Progress::Progress(std::FILE* out, int total, const char* unit, double seconds_each)
    : out_(out),
      terminal_(isatty(fileno(out)) != 0),
      total_(total),
      unit_(unit),
      seconds_each_(seconds_each),
      start_(real_clock()) {}

std::string Progress::text(int done, const std::string& where) const {
  const double elapsed = real_clock() - start_;
  const double rate = done > 0 && elapsed > 0.0 ? done / elapsed : 0.0;
  const double each = rate > 0.0 ? 1.0 / rate : seconds_each_;
  char line[256];
  std::snprintf(line, sizeof line, "%d/%d %s, %.1f/s, %s left", done, total_, unit_, rate,
                each > 0.0 ? duration(each * (total_ - done)).c_str() : "?");
  return std::string(line) + (where.empty() ? "" : " (" + where + ")");
}

void Progress::update(int done, const std::string& where, bool force) {
  if (terminal_) {
    const int filled = total_ > 0 ? BAR_WIDTH * done / total_ : BAR_WIDTH;
    std::string bar(filled, '#');
    bar.resize(BAR_WIDTH, '.');
    std::fprintf(out_, "\r[%s] %s\033[K", bar.c_str(), text(done, where).c_str());
    bar_shown_ = true;
  } else {
    const double now = real_clock();
    if (!force && done < total_ && last_line_ >= 0.0 && now - last_line_ < PLAIN_LINE_SECONDS)
      return;
    if (!force && done < total_ && last_line_ < 0.0 && now - start_ < PLAIN_LINE_SECONDS) return;
    std::fprintf(out_, "%s\n", text(done, where).c_str());
    last_line_ = now;
  }
  std::fflush(out_);
}

void Progress::clear() {
  if (!bar_shown_) return;
  std::fprintf(out_, "\r\033[K");
  std::fflush(out_);
  bar_shown_ = false;
}
