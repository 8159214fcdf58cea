// The console and process services the engine is written against. The engine
// thread calls them as a console program would call its C library; what they
// do depends on the back end chosen at start-up (console, plug-in or test).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Standard output of the engine: formats one text (the caller ends it with
// "\n") and hands it to the back end; returns its length. Texts longer than
// ENGINE_PRINT_SIZE - 1 bytes are cut.
inline constexpr std::size_t ENGINE_PRINT_SIZE = 4096 + 64;
int engine_print(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Standard error of the engine: goes to the host as a message in the plug-in.
int engine_print_error(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Ends the engine: the back end unwinds the engine thread to its entry with
// EngineThreadExit (runtime/engine_thread.h); the console program then exits
// with the code, the plug-in's engine thread ends with it.
[[noreturn]] void fatal_error(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Prints "!!!! Sortie de ZUDEvezudOV <code>" first.
[[noreturn]] void engine_exit(int code);
// Without a message: "quit" and the end of input.
[[noreturn]] void end_engine_thread(int code);

// Reads one command line, whole, without its line feed and without a trailing
// CR (GUIs on other systems send CR-LF). False at the end of input.
bool my_file_read_line(std::string& line);
// The same into a buffer of size bytes: at most size - 1 bytes of the line
// are kept, the rest of an over-long line is dropped.
bool my_file_read_line(char* buffer, std::size_t size);

void* my_malloc(std::size_t size);  // never returns null: fatal instead
void engine_free(void* block);
char* string_duplicate(const char* text);
void string_replace(char** place, const char* text);

// The C library's text for an error number ("Error <n>" for unlisted ones).
// Fatal messages name the failed call's own reason (strerror of its errno).
const char* error_text(int number);

// A decimal integer after optional spaces and sign; 0 when there is none.
std::int64_t read_int64(const char* text);

double real_clock();  // seconds, from the millisecond tick count
double cpu_clock();   // processor time of the engine thread, seconds
long calendar_time();
// A millisecond tick count read as unsigned, in seconds. real_clock feeds it
// the 64-bit count, so that elapsed times stay right across the 32-bit wrap.
double real_clock_from_tick(std::uint64_t tick);

// The runtime's pseudo-random generator: values 0..32767.
void random_seed(unsigned seed);
int random_next();
