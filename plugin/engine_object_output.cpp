// The engine's output lines as host callbacks; runs on the engine thread.
#include <cstring>
#include <string>

#include "plugin/engine_object.h"
#include "plugin/engine_output.h"
#include "plugin/plugin_state.h"
#include "runtime/platform/text_convert.h"

namespace {

constexpr std::size_t MESSAGE_UNITS = 512;  // 511 characters and the terminator

bool begins_with(const char* line, const char* word) {
  return std::strncmp(line, word, std::strlen(word)) == 0;
}

}  // namespace

void EngineObject::handle_engine_line(const char* line) {
  if (const std::int32_t n = expected_length.load()) {
    std::lock_guard<std::mutex> lock(answer_lock);
    if (std::strncmp(line, expected_answer, std::size_t(n)) == 0) answer_event.set();
  }
  if (!host) return;
  std::string move;
  if (!analysing.load() && parse_best_move(line, move)) {
    char16_t word[128];
    utf8_to_utf16(move, word, 128);
    std::string command;
    {
      std::lock_guard<std::mutex> lock(position_lock);
      std::string why;  // the engine's own move is legal: nothing to refuse
      position_append_move(position, word, why);
      command.assign(position.text, position.length + 1);
    }
    // The engine reads its own position next, so that it finds a game its
    // move has just finished; the host learns of the move only then, so a
    // move it plays at once in the callback is not undone by this.
    engine_queue_own_command(command);
    thinking.store(0);
    host->on_best_move(word);
    return;
  }
  // What the engine refuses (a position it cannot take, an illegal move
  // word) reaches the host as a message; the engine goes on.
  if (begins_with(line, "info string ")) return forward_message(line + std::strlen("info string "));
  if (!show_analysis.load()) return;
  if (begins_with(line, "info time")) {
    InfoTimeLine info;
    if (parse_info_time(line, info))
      host->on_analysis(last_depth, info.nps / 1000, info.nodes, info.time, nullptr, nullptr);
  } else if (begins_with(line, "info depth")) {
    InfoDepthLine info;
    const bool complete = parse_info_depth(line, info);
    if (info.depth_found) last_depth = info.depth;
    if (!complete) return;
    const std::u16string score = utf8_to_utf16(info.score);
    host->on_analysis(last_depth, info.speed, info.nodes, info.time, score.c_str(),
                      info.pv.c_str());
  }
}

void EngineObject::forward_message(const char* text) {
  if (game_over.load() || !host) return;
  char16_t message[MESSAGE_UNITS];
  utf8_to_utf16(text, message, MESSAGE_UNITS);
  host->on_message(message);
}

void EngineObject::report_game_over(const char16_t* result, const char16_t* reason) {
  game_over.store(1);
  if (game_reported.exchange(1) != 0) return;
  if (host) host->on_game_over(result, reason);
}
