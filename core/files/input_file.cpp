/*
 * Opens a file without blocking, accepts it only if it is regular, and reads it up to a fixed
 * bound.
 */
#include "core/files/input_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool ReadInputFile(const std::string& path, std::size_t most, std::string& bytes, std::string& why)
{
    bytes.clear();
    // Not blocking, so that opening a named pipe with no writer returns.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat status {};
    // Checking the open descriptor, not the path, makes the file tested the file read.
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        why = S_ISDIR(status.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
        close(descriptor);
        return false;
    }
    const std::size_t wanted = most + 1;
    bytes.resize(wanted);
    std::size_t got = 0;
    // One read may return less than asked, so the loop runs to the end or the bound.
    while (got < wanted) {
        const ssize_t n = read(descriptor, bytes.data() + got, wanted - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = std::strerror(errno);
            close(descriptor);
            bytes.clear();
            return false;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    close(descriptor);
    // Drops the zeros that resize put past the last byte read.
    bytes.resize(got);
    return true;
}
