// Opening files whose names come from users and settings: a FIFO or a device
// there must neither block the opener nor be read as data.
#pragma once

#include <string>

// Opens path with the open() flags and mode, never waiting: O_NONBLOCK is
// set for the open and cleared again once fstat on the descriptor shows a
// regular file (checked on the descriptor, so nothing can be swapped in
// between). Returns the descriptor, close-on-exec, or -1 with errno set and
// the reason in words in why: the failed call's strerror text, or what the
// name is when it is not a regular file ("is a directory", "is a FIFO" ...).
int regular_file_open(const char* path, int flags, int mode, std::string& why);

// True when the open failed only because nothing is there.
bool file_open_missing(int error);
