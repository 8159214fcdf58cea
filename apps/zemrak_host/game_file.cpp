/*
 * Saves a game to a PGN file and reads one back ready to play on. pgn_file_write records in
 * PgnPlace where the text went, so a later save with the same place replaces that game while it
 * still ends the file, and appends otherwise. pgn_file_read picks a game by number, replays its
 * moves through Game, then restores the result, names, clocks and move counts. It works on a local
 * SavedGame, so the caller's is untouched on failure.
 */
#include "game_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "book/pgn.h"
#include "move_input.h"

bool pgn_file_write(const std::string& path, const std::string& text, PgnPlace& place,
                    std::string& error) {
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat info {};
  long size = fstat(fd, &info) == 0 ? static_cast<long>(info.st_size) : 0;
  // Replaces only if the file still ends where the last save ended. For a game at 300 to 500, a
  // size of 500 means rewriting from 300; a size of 650 means something was added, so the game
  // goes after it.
  bool replace = place.path == path && place.offset >= 0 && place.end == size;
  // Games in a file are apart by a blank line.
  std::string separator = !replace && size > 0 ? "\n" : "";
  long offset = replace ? place.offset : size;
  std::string written = separator + text;
  // The old text is cut off first, or a shorter new one would leave its tail behind.
  bool ok = !replace || ftruncate(fd, offset) == 0;
  std::size_t done = 0;
  while (ok && done < written.size()) {
    // pwrite may take fewer bytes than offered, so the loop goes on from what is done.
    ssize_t n = pwrite(fd, written.data() + done, written.size() - done, offset + done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += n;
  }
  if (!ok) error = std::strerror(errno);
  // A write error can surface as late as close, so that fails the save too; an earlier error keeps
  // its message.
  if (close(fd) != 0 && ok) {
    ok = false;
    error = std::strerror(errno);
  }
  long end = offset + static_cast<long>(written.size());
  // The place starts after the separator, so the next replacement keeps the blank line before the
  // game.
  if (ok) place = {path, offset + static_cast<long>(separator.size()), end};
  return ok;
}

// Whole seconds, rounded down, with negative times shown as zero: 3725999 ms gives "1:02:05".
std::string clock_tag_text(long ms) {
  long seconds = ms < 0 ? 0 : ms / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

// Reads "h:mm:ss", "m:ss" or plain seconds, with a fraction allowed: "1:02:05" is 62 minutes and 5
// seconds, 3725000 ms. An empty text, as from a missing tag, is refused, and ms is left alone on
// failure.
bool clock_tag_value(const std::string& text, long& ms) {
  long parts[3] = {0, 0, 0};
  int count = 0;
  double seconds = 0;
  std::size_t i = 0;
  while (true) {
    std::size_t colon = text.find(':', i);
    std::string part = text.substr(i, colon == std::string::npos ? std::string::npos : colon - i);
    if (part.empty() || part.find_first_not_of("0123456789.") != std::string::npos) return false;
    if (colon == std::string::npos) {
      seconds = std::atof(part.c_str());
      break;
    }
    if (count == 2) return false;
    parts[count++] = std::atol(part.c_str());
    i = colon + 1;
  }
  long minutes = count == 2 ? parts[0] * 60 + parts[1] : count == 1 ? parts[0] : 0;
  ms = minutes * 60000 + static_cast<long>(seconds * 1000 + 0.5);
  return true;
}

namespace {

std::string tag_value(const PgnGame& game, const char* name) {
  for (const auto& [tag, value] : game.tags)
    if (tag == name) return value;
  return "";
}

// The reason of a saved result: the rules' when the last position shows it.
std::string result_reason(const Game& game, GameResult result, const std::string& termination) {
  // by_rules is discarded: the saved result stands, and only the wording is taken from the rules.
  std::string by_rules, reason;
  state_result(game.state(), game.position().white_to_move, by_rules, reason);
  if (!reason.empty()) return reason;
  if (termination == "time forfeit")
    return result == RESULT_WHITE_WINS ? "Black lost on time" : "White lost on time";
  return "";
}

}  // namespace

bool pgn_file_read(const std::string& path, int number, SavedGame& saved, std::string& error) {
  PgnGame wanted;
  int count = 0;
  bool ok = games_read_file(
      path.c_str(), GameFormat::PGN,
      [&](const PgnGame& game) {
        ++count;
        // With number 0 each game overwrites the one before, which leaves the last.
        if (number == 0 || count == number) wanted = game;
      },
      error);
  if (!ok) return false;
  if (count == 0) return error = "no game in " + path, false;
  if (number > count)
    return error = path + " holds " + std::to_string(count) + (count == 1 ? " game" : " games"),
           false;
  int shown = number == 0 ? count : number;
  std::string which = "game " + std::to_string(shown) + " of " + path;
  // A broken game is an error only when it is the one asked for; others in the file do not matter.
  if (!wanted.error.empty())
    return error = which + ", line " + std::to_string(wanted.error_line) + ": " + wanted.error,
           false;
  SavedGame out;
  if (!out.game.start(wanted.start_fen.empty() ? START_FEN : wanted.start_fen))
    return error = which + ": its FEN is not a playable position", false;
  for (std::size_t i = 0; i < wanted.moves.size(); ++i) {
    // Each move is read in the position the earlier ones led to, so reading and playing must
    // alternate.
    MoveInput input = read_move_input(out.game.position(), wanted.moves[i]);
    if (input.kind != MoveInput::LEGAL) {
      error = which + ", line " + std::to_string(wanted.move_lines[i]) + ": " + wanted.moves[i];
      error += input.reason.empty() ? " is not a move" : ": " + input.reason;
      return false;
    }
    out.game.play(input.move);
  }
  // Indexed by GameResult, so the order must match its values.
  static const char* const RESULTS[] = {"", "1-0", "1/2-1/2", "0-1"};
  if (wanted.result != RESULT_UNKNOWN)
    out.game.set_result(RESULTS[wanted.result],
                        result_reason(out.game, wanted.result, tag_value(wanted, "Termination")));
  out.white = tag_value(wanted, "White");
  out.black = tag_value(wanted, "Black");
  long white_ms = 0, black_ms = 0;
  // Both tags must be readable for the clocks to count.
  out.has_clocks = clock_tag_value(tag_value(wanted, "WhiteClock"), white_ms) &&
                   clock_tag_value(tag_value(wanted, "BlackClock"), black_ms);
  out.clocks.remaining_ms[0] = white_ms;
  out.clocks.remaining_ms[1] = black_ms;
  // The moves each side made, for the periods of a "moves in minutes" control.
  bool white = out.game.position_at(0).white_to_move;
  // The first mover comes from the start position: with Black first, three plies count 2 for Black
  // and 1 for White.
  for (std::size_t i = 0; i < out.game.moves().size(); ++i, white = !white)
    ++out.clocks.moves_made[white ? 0 : 1];
  out.number = shown;
  out.count = count;
  saved = std::move(out);
  return true;
}
