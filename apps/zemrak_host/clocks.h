// The host's chess clocks, run by the time control the engine reports with
// on_time_control. Read from the engine's thread (get_clocks) and the
// interface's, so every member locks.
#pragma once

#include <chrono>
#include <mutex>
#include <string>

struct TimeControl {
  int fixed_seconds = 0;     // non-zero: fixed time per move, no clocks
  int moves_per_period = 0;  // 0: the whole game
  int period_seconds = 25 * 60;
  int increment_seconds = 0;
};

// The seven values of on_time_control as a time control.
TimeControl time_control_from_report(const int values[7]);

// What the clocks show at a moment of the game, for taking moves back and
// for saved games.
struct ClockState {
  long remaining_ms[2] = {25 * 60 * 1000, 25 * 60 * 1000};  // [0] White
  int moves_made[2] = {0, 0};
};

class Clocks {
 public:
  using Clock = std::chrono::steady_clock;

  void set_time_control(const TimeControl& control);
  TimeControl time_control() const;
  // Fresh clocks for a game; nobody's clock runs until start().
  void reset();
  // Starts the clock of the side to move.
  void start(bool white, Clock::time_point now = Clock::now());
  // Stops the running clock, charging its time.
  void stop(Clock::time_point now = Clock::now());
  // The side that just moved: charge its time, add the increment (and a new
  // period after its last move of one), start the other side.
  void moved(bool white, Clock::time_point now = Clock::now());
  // Milliseconds left and the moves to go for the side to move (0: the whole
  // game), as get_clocks reports them.
  void read(int* white_ms, int* black_ms, int* moves_to_go,
            Clock::time_point now = Clock::now()) const;
  // A side whose time has run out (normal clock only).
  bool flagged(bool white, Clock::time_point now = Clock::now()) const;
  bool running() const;
  // The clocks now, the running one charged up to now.
  ClockState state(Clock::time_point now = Clock::now()) const;
  // Sets the clocks to what they showed then; none runs until start().
  void restore(const ClockState& state, bool white_to_move);

 private:
  long left(bool white, Clock::time_point now) const;
  mutable std::mutex mutex_;
  TimeControl control_;
  long remaining_[2] = {25 * 60 * 1000, 25 * 60 * 1000};  // [0] White
  int moves_made_[2] = {0, 0};
  int running_ = -1;  // side whose clock runs, -1 none
  bool white_to_move_ = true;
  Clock::time_point since_;
};

// "25:00", "1:02:03" from an hour, "0:09.5" under ten seconds.
std::string clock_text(long ms);
