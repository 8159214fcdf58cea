// Read-only data files of the engine (the opening book): opened so that a
// FIFO or a device cannot block or feed the engine, read by offset, and
// watched for changes made while they are in use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct DataFile {
  int fd = -1;
  std::int64_t size = 0;
  // The file as it was opened; a later size or modification time that
  // differs means someone rewrote or truncated it.
  std::int64_t modified_ns = 0;
};

enum class DataFileOpen { OPENED, MISSING, UNUSABLE };

// MISSING when nothing is at path; UNUSABLE with the reason when something
// is there that cannot be read as a regular file.
DataFileOpen data_file_open(DataFile& file, const char* path, std::string& why);
// Reads exactly size bytes at offset; false with the reason on a read error
// or when the file ends first.
bool data_file_read(const DataFile& file, std::int64_t offset, void* bytes, std::size_t size,
                    std::string& why);
// False with the reason when the file's size or time is no longer the one
// it was opened with.
bool data_file_unchanged(const DataFile& file, std::string& why);
void data_file_close(DataFile& file);
