#pragma once

#include <cstddef>
#include <string>

// A file the program writes: a picture, a report, a batch's output.
//
// A regular file (or a new one) is written to a temporary beside it and
// renamed over it when complete, so it is whole or not there at all, and a
// failure leaves the old file as it was. A symbolic link keeps pointing
// where it did; the file it points to gets the new content. A target that
// exists and is not a regular file (a device, a named pipe, a socket, a
// descriptor such as /dev/stdout) is written in place, never replaced.
//
// Every failure keeps the system's reason ("No space left on device").
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();  // an uncommitted file is cancelled
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool Open(const std::string& path);
    // Standard output, written in place and never closed.
    void OpenStandardOutput();
    bool Write(const char* data, std::size_t size);
    bool Write(const std::string& text) { return Write(text.data(), text.size()); }
    // Makes what was written the file's content; false if anything failed
    // on the way, in which case nothing half-written is left behind.
    bool Commit();
    // Leaves the target as it was (a temporary is removed).
    void Cancel();

    bool Ok() const { return m_why.empty(); }
    // The reason of the first failure, empty while all is well.
    const std::string& Why() const { return m_why; }
    bool WritesInPlace() const { return m_temporary.empty(); }

private:
    void Fail(int error);

    int m_descriptor = -1;
    bool m_ownsDescriptor = true;
    std::string m_target;     // the file renamed over, after following links
    std::string m_temporary;  // empty when written in place
    std::string m_why;
};

// Writes the bytes as the whole content of the file, as OutputFile does.
// On failure, why (if given) holds the system's reason.
bool WriteWholeFile(const std::string& path, const char* data, std::size_t size, std::string* why);

// Writes every byte to a descriptor, through short writes and interrupts.
// False with errno set on failure.
bool WriteAll(int descriptor, const char* data, std::size_t size);
