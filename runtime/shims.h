// The console and process services the engine is written against. The engine
// thread calls them as a console program would call its C library; what they
// do depends on the back end chosen at start-up (console or plug-in).
#pragma once

#include <cstddef>
#include <cstdint>

// Standard output of the engine: one formatted line (the caller adds "\n").
int engine_print(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Standard error of the engine: goes to the host as a message in the plug-in.
int engine_print_error(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Ends the engine: the process in the console, only the engine thread in the
// plug-in (unwinds to the thread's entry; never calls exit() there).
[[noreturn]] void fatal_error(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void engine_exit(int code);
[[noreturn]] void end_engine_thread(int code);

// Reads one command line into buffer (line feed and a trailing CR removed).
// Returns false at the end of input.
bool my_file_read_line(char* buffer, std::size_t size);

void* my_malloc(std::size_t size);  // never returns null: fatal instead
void engine_free(void* block);
char* string_duplicate(const char* text);
void string_replace(char** place, const char* text);

const char* error_text(int number);
extern int error_number;

std::int64_t read_int64(const char* text);

double real_clock();  // seconds, from the millisecond tick count
double cpu_clock();   // processor time of the engine thread, seconds
long calendar_time();

// The runtime's pseudo-random generator: values 0..32767.
void random_seed(unsigned seed);
int random_next();
