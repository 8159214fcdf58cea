/*
 * Keeps the two players' chess clocks, with index 0 for White and 1 for Black. Stored times change
 * only when a clock stops or a move is made; in between, the running side's time is worked out
 * from since_ and the caller's now. Callers pass in the time points, so one moment can be used for
 * several calls. Each public method that touches the members holds mutex_ throughout.
 */
#include "clocks.h"

#include <algorithm>
#include <cstdio>
#include <string>

// Uses elements 0, 1, 2 and 6 only. The parameter is really a pointer, so the caller has to supply
// at least seven values.
TimeControl time_control_from_report(const int values[7]) {
  TimeControl control;
  control.fixed_seconds = values[0];
  control.moves_per_period = values[1];
  control.period_seconds = values[2];
  control.increment_seconds = values[6];
  return control;
}

void Clocks::set_time_control(const TimeControl& control) {
  std::lock_guard lock(mutex_);
  control_ = control;
}

TimeControl Clocks::time_control() const {
  std::lock_guard lock(mutex_);
  return control_;
}

void Clocks::reset() {
  std::lock_guard lock(mutex_);
  remaining_[0] = remaining_[1] = control_.period_seconds * 1000L;
  moves_made_[0] = moves_made_[1] = 0;
  running_ = -1;
  white_to_move_ = true;
}

void Clocks::start(bool white, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  white_to_move_ = white;
  running_ = white ? 0 : 1;
  since_ = now;
}

// Without a running clock nothing is charged, so a second stop does no harm.
void Clocks::stop(Clock::time_point now) {
  std::lock_guard lock(mutex_);
  if (running_ < 0) return;
  remaining_[running_] -=
      std::chrono::duration_cast<std::chrono::milliseconds>(now - since_).count();
  running_ = -1;
}

// Charges the mover only if its clock was running, but adds the increment and counts the move in
// any case. With 40 moves in 300 seconds and an increment of 2, the 40th move adds 2000 + 300000
// ms.
void Clocks::moved(bool white, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  int side = white ? 0 : 1;
  if (running_ == side)
    remaining_[side] -= std::chrono::duration_cast<std::chrono::milliseconds>(now - since_).count();
  remaining_[side] += control_.increment_seconds * 1000L;
  ++moves_made_[side];
  if (control_.moves_per_period > 0 && moves_made_[side] % control_.moves_per_period == 0)
    remaining_[side] += control_.period_seconds * 1000L;
  running_ = 1 - side;
  white_to_move_ = !white;
  since_ = now;
}

// Takes no lock: read, flagged and state call it with mutex_ already held. The result can be
// negative.
long Clocks::left(bool white, Clock::time_point now) const {
  int side = white ? 0 : 1;
  long ms = remaining_[side];
  if (running_ == side)
    ms -= std::chrono::duration_cast<std::chrono::milliseconds>(now - since_).count();
  return ms;
}

void Clocks::read(int* white_ms, int* black_ms, int* moves_to_go, Clock::time_point now) const {
  std::lock_guard lock(mutex_);
  if (white_ms) *white_ms = static_cast<int>(std::max(0L, left(true, now)));
  if (black_ms) *black_ms = static_cast<int>(std::max(0L, left(false, now)));
  if (moves_to_go) {
    // Counts for the side to move: at 40 moves per period, 43 made leave 37, and exactly 40 made
    // give a full 40. The result 0 means there are no periods.
    int made = moves_made_[white_to_move_ ? 0 : 1];
    *moves_to_go = control_.moves_per_period > 0
                       ? control_.moves_per_period - made % control_.moves_per_period
                       : 0;
  }
}

bool Clocks::flagged(bool white, Clock::time_point now) const {
  std::lock_guard lock(mutex_);
  // A fixed time per move never flags; otherwise exactly 0 ms left already counts as out of time.
  return control_.fixed_seconds == 0 && left(white, now) <= 0;
}

bool Clocks::running() const {
  std::lock_guard lock(mutex_);
  return running_ >= 0;
}

ClockState Clocks::state(Clock::time_point now) const {
  std::lock_guard lock(mutex_);
  ClockState state;
  for (int side = 0; side < 2; ++side) {
    state.remaining_ms[side] = left(side == 0, now);
    state.moves_made[side] = moves_made_[side];
  }
  return state;
}

void Clocks::restore(const ClockState& state, bool white_to_move) {
  std::lock_guard lock(mutex_);
  for (int side = 0; side < 2; ++side) {
    remaining_[side] = state.remaining_ms[side];
    moves_made_[side] = state.moves_made[side];
  }
  // Both clocks stand still after a restore, until start or moved sets one going.
  running_ = -1;
  white_to_move_ = white_to_move;
}

// Shows tenths below ten seconds and cuts rather than rounds: 9350 gives 0:09.3, 10000 gives 0:10
// and 3725000 gives 1:02:05.
std::string clock_text(long ms) {
  if (ms < 0) ms = 0;
  char buffer[32];
  long seconds = ms / 1000;
  if (ms < 10000)
    std::snprintf(buffer, sizeof buffer, "0:%02ld.%ld", seconds, (ms % 1000) / 100);
  else if (seconds >= 3600)
    std::snprintf(buffer, sizeof buffer, "%ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
  else
    std::snprintf(buffer, sizeof buffer, "%ld:%02ld", seconds / 60, seconds % 60);
  return buffer;
}
