#pragma once

#include <cstddef>
#include <string>

// Reads a file the user chose to open: at most `most` bytes and one more, so
// that a reader knows a larger file is larger, in bounded time and memory.
// What is not a regular file (a folder, a device, a named pipe) is refused
// at once, without waiting on it. On failure, why holds the system's reason
// ("No such file or directory") or says what the file is.
bool ReadInputFile(const std::string& path, std::size_t most, std::string& bytes, std::string& why);
