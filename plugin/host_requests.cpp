// Host requests as UCI command lines written into the_pipe.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "plugin/engine_object.h"
#include "plugin/log_file.h"
#include "runtime/pipe.h"
#include "runtime/platform/text_convert.h"

// Nothing is written once the engine thread has ended (after a fatal error):
// nobody would read it, and a pipe filled up by a game going on would block
// the host for good.
void EngineObject::send_command(const char* text) {
  if (the_pipe && is_running()) pipe_write(the_pipe, text);
}

void EngineObject::send_wide_command(const char16_t* text) {
  std::string line = utf16_to_utf8(text);
  line += '\n';
  send_command(line.c_str());
}

void EngineObject::wait_for_answer(const char* command, const char* expected) {
  if (!is_running()) {
    // A dead engine cannot answer; tell the host without making it wait.
    if (host) host->on_message(NO_ANSWER_MESSAGE);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(answer_lock);
    std::strncpy(expected_answer, expected, sizeof expected_answer - 1);
    expected_answer[sizeof expected_answer - 1] = 0;
  }
  answer_event.reset();  // a late answer to an earlier wait must not end this one
  expected_length.exchange(std::int32_t(std::strlen(expected_answer)));
  send_command(command);
  // In slices, so that an engine that ends meanwhile (a fatal error on the
  // way to its answer) does not keep the host waiting for the rest.
  bool answered = false;
  for (std::uint32_t waited = 0; !answered && waited < ANSWER_TIMEOUT_MS;
       waited += ANSWER_SLICE_MS) {
    answered = answer_event.wait(ANSWER_SLICE_MS);
    if (!answered && !is_running()) break;
  }
  if (!answered && host) host->on_message(NO_ANSWER_MESSAGE);
  expected_length.exchange(0);
}

std::string EngineObject::position_text() {
  std::lock_guard<std::mutex> lock(position_lock);
  return std::string(position.text, position.length + 1);
}

// The engine builds its tables at its first "isready", "position" or "go".
// The adapter's game record reads some of them on this thread, so the first
// such command waits for the engine to finish (new_game always does).
void EngineObject::send_position() {
  if (!engine_set_up) {
    wait_for_answer("isready\n", "readyok");
    engine_set_up = true;
  }
  if (level_pending.exchange(0)) send_level();
  send_command(position_text().c_str());
}

void EngineObject::refuse_host_text(const char16_t* what, const std::string& why) {
  if (host) host->on_message((what + utf8_to_utf16(why)).c_str());
}

// At most 16 characters of host text, controls shown as '?', for a message.
std::u16string EngineObject::printable(const char16_t* text) {
  std::u16string out = u"\"";
  for (std::size_t i = 0; text && text[i] && i < 16; ++i)
    out += text[i] < u' ' || text[i] == 0x7F ? u'?' : text[i];
  return out + u"\"";
}

void EngineObject::send_go_line() {
  char line[128];
  if (settings.time_control_type != 0) {
    std::snprintf(line, sizeof line, "go movetime %d\n", settings.fixed_time * 1000);
  } else {
    int white = 0, black = 0, moves_to_go = 0;
    if (host) host->get_clocks(&white, &black, &moves_to_go);
    const int increment = settings.move_increment ? settings.increment_value * 1000 : 0;
    std::snprintf(line, sizeof line, "go wtime %d btime %d winc %d binc %d movestogo %d\n", white,
                  black, increment, increment, moves_to_go);
  }
  send_command(line);
}

void EngineObject::new_game(int host_moves_first, int analyse, const char16_t* fen) {
  game_over.store(0);
  game_reported.store(0);
  thinking.store(0);
  // An analysis still running ends here. Its best move comes before the
  // "readyok", while analysing still holds, so the host never sees it.
  if (analysing.load()) send_command("stop\n");
  send_command("ucinewgame\n");
  wait_for_answer("isready\n", "readyok");
  engine_set_up = true;
  analysing.store(0);
  // A position the record refuses starts the game from the start position.
  if (!fen || !set_position_text(fen)) {
    std::lock_guard<std::mutex> lock(position_lock);
    position_reset_startpos(position);
  }
  analysing.store(analyse);
  if (analyse) {
    send_position();
    send_command("go infinite\n");
  } else if (host_moves_first == 0) {
    think();
  }
}

void EngineObject::end_game() {
  game_over.store(1);
  if (thinking.load() || analysing.load()) send_command("stop\n");
}

bool EngineObject::set_position_text(const char16_t* fen) {
  std::string why;
  bool set;
  {
    std::lock_guard<std::mutex> lock(position_lock);
    set = position_reset_fen(position, fen, why);
  }
  if (!set) {
    refuse_host_text(u"Position not set: ", why);
    return false;
  }
  if (analysing.load()) {
    send_command("stop\n");
    send_position();
    send_command("go infinite\n");
  }
  return true;
}

void EngineObject::move_played(const char16_t* move) {
  std::string why;
  bool played;
  {
    std::lock_guard<std::mutex> lock(position_lock);
    played = position_append_move(position, move, why);
  }
  if (!played) {
    refuse_host_text((u"Move " + printable(move) + u" not played: ").c_str(), why);
    return;
  }
  const bool analyse = analysing.load() != 0;
  if (analyse) send_command("stop\n");
  send_position();
  // Set before the go line: a book answer can come back before the next
  // statement, and its best move clears the flag.
  thinking.store(1);
  if (analyse)
    send_command("go infinite\n");
  else
    send_go_line();
}

void EngineObject::think() {
  if (thinking.load()) {
    send_command("stop\n");
    return;
  }
  thinking.store(1);
  if (host) host->on_thinking();
  send_position();
  send_go_line();
}

void EngineObject::send_level() {
  char line[64];
  std::snprintf(line, sizeof line, "setoption name UCI_LimitStrength value %s\n",
                settings.limit_strength != 0 ? "true" : "false");
  send_command(line);
  std::snprintf(line, sizeof line, "setoption name UCI_Elo value %d\n", settings.elo);
  send_command(line);
}

void EngineObject::apply_modern_search(bool forced, int on) {
  if (!forced && (on != 0) == (settings.modern_search != 0)) return;
  settings.modern_search = on != 0 ? 1 : 0;
  send_command(on != 0 ? "setoption name Modern Search value true\n"
                       : "setoption name Modern Search value false\n");
}

// The log comes first: started after the lines below, it could empty the
// file after the engine had already logged one of them.
void EngineObject::apply_engine_settings(bool forced, int hash, const char16_t* book, int log) {
  if (forced || (log != 0) != log_is_enabled()) {
    log_set_enabled(log != 0);
    if (log) log_start();
  }
  if (forced || hash != settings.hash_size) {
    settings.hash_size = hash;
    char line[64];
    std::snprintf(line, sizeof line, "setoption name Hash value %d\n", hash);
    send_command(line);
  }
  const std::u16string path = book ? std::u16string(book).substr(0, BOOK_PATH_SIZE - 1) : u"";
  if (forced || path != settings.book_path) {
    std::memcpy(settings.book_path, path.c_str(), (path.size() + 1) * sizeof(char16_t));
    // A line feed in the path (a hand-edited settings file) would end the
    // option line and run the rest as a command.
    const bool one_line =
        std::none_of(path.begin(), path.end(), [](char16_t c) { return c < u' ' || c == 0x7F; });
    if (!one_line) refuse_host_text(u"Book not used: ", "its path holds a control character");
    if (path.empty() || !one_line) {
      send_command("setoption name OwnBook value false\n");
    } else {
      send_wide_command((u"setoption name BookFile value " + path).c_str());
      send_command("setoption name OwnBook value true\n");
    }
  }
}
