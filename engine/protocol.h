// The UCI front end: engine start-up, the command loop and its dispatcher.
#pragma once

#include <cstddef>

struct ProtocolState {
  bool init_done;
  bool hold_result;
  bool searching;
  bool result_pending;
};

extern ProtocolState protocol_state;

inline constexpr const char* STARTPOS_FEN =
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
inline constexpr std::size_t INPUT_LINE_SIZE = 4096;

[[noreturn]] void engine_main();
[[noreturn]] void protocol_loop();
void protocol_step();
void protocol_poll();
void protocol_init();

// Formats one line (at most 4095 bytes) and prints it with "\n".
void send_line(const char* format, ...) __attribute__((format(printf, 1, 2)));

bool text_equal(const char* a, const char* b);
bool text_has_prefix(const char* text, const char* prefix);
