// The engine's conversation log: every command the engine reads and every
// line it prints, as UTF-16LE text with a byte-order mark and "\r\n" after
// each entry, without the frequent progress lines.
//
// The file is the user's own: $XDG_STATE_HOME/zemrak/zemrak.txt (default
// ~/.local/state/zemrak/zemrak.txt), its folder created with mode 0700 and
// the file opened without following links, with mode 0600 (an older file is
// set to it). A fixed name in a shared temporary folder would let another
// user plant a link or read along; a FIFO planted there means no log.
#pragma once

#include <string>

// The path of the log file ("" when no home folder can be found).
std::string log_file_path();

// Process-wide; set at engine construction and by apply_engine_settings.
void log_set_enabled(bool on);
bool log_is_enabled();

// Creates the file anew (empty but for the byte-order mark) and closes it.
void log_start();
// Appends one entry unless logging is off or the line is a progress line
// ("info currmove ..." or an "info depth" line without a score).
void log_line(const char* line);
// Closes the file if it is open; the next entry reopens it at its end.
void log_close();
