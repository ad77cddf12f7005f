#include "core/files/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kMostLinks = 40;

std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name for an open descriptor (/dev/stdout, /proc/self/fd/1): what it
// names was opened by someone else, who keeps reading or writing it.
bool NamesADescriptor(const std::string& path)
{
    return path.rfind("/proc/", 0) == 0 || path.rfind("/dev/fd/", 0) == 0;
}

struct Resolved {
    std::string path;  // where the links end; may not exist yet
    bool throughDescriptor = false;
};

// Follows symbolic links to the file they end at, so that the rename
// replaces that file and leaves the links as they were.
bool FollowLinks(const std::string& start, Resolved& resolved, int& error)
{
    resolved.path = start;
    resolved.throughDescriptor = NamesADescriptor(start);
    for (int i = 0; i < kMostLinks; ++i) {
        struct stat status {};
        if (lstat(resolved.path.c_str(), &status) != 0) {
            if (errno == ENOENT)
                return true;
            error = errno;
            return false;
        }
        if (!S_ISLNK(status.st_mode))
            return true;
        std::string link(PATH_MAX, '\0');
        const ssize_t size = readlink(resolved.path.c_str(), &link[0], link.size());
        if (size < 0) {
            error = errno;
            return false;
        }
        link.resize(static_cast<std::size_t>(size));
        resolved.path = link.front() == '/' ? link : DirectoryOf(resolved.path) + "/" + link;
        resolved.throughDescriptor = resolved.throughDescriptor || NamesADescriptor(resolved.path);
    }
    error = ELOOP;
    return false;
}

mode_t NewFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

OutputFile::~OutputFile() { Cancel(); }

void OutputFile::Fail(int error)
{
    if (m_why.empty())
        m_why = std::strerror(error);
}

void OutputFile::OpenStandardOutput()
{
    Cancel();
    m_why.clear();
    m_descriptor = STDOUT_FILENO;
    m_ownsDescriptor = false;
}

bool OutputFile::Open(const std::string& path)
{
    Cancel();
    m_why.clear();
    m_ownsDescriptor = true;
    if (path.empty()) {
        Fail(ENOENT);
        return false;
    }
    struct stat status {};
    const bool exists = stat(path.c_str(), &status) == 0;
    Resolved resolved;
    int error = 0;
    if (!(exists && !S_ISREG(status.st_mode)) && !FollowLinks(path, resolved, error)) {
        Fail(error);
        return false;
    }
    if (exists && (!S_ISREG(status.st_mode) || resolved.throughDescriptor)) {
        // Appending keeps what a shell's >> already holds; after > it is empty.
        const int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | (S_ISREG(status.st_mode) ? O_APPEND : 0);
        m_descriptor = open(path.c_str(), flags);
        if (m_descriptor < 0) {
            Fail(errno);
            return false;
        }
        return true;
    }

    m_target = resolved.path;
    std::string temporary = DirectoryOf(m_target) + "/." + NameOf(m_target) + ".XXXXXX";
    m_descriptor = mkostemp(&temporary[0], O_CLOEXEC);
    if (m_descriptor < 0) {
        Fail(errno);
        return false;
    }
    m_temporary = temporary;
    // The replacement keeps the old file's mode and owner; a new file gets
    // the mode any program's new file gets.
    if (exists) {
        if (fchown(m_descriptor, status.st_uid, status.st_gid) != 0) {
            // Only the owner or root may give a file away; the content matters more.
        }
        fchmod(m_descriptor, status.st_mode & 07777);
    } else {
        fchmod(m_descriptor, NewFileMode());
    }
    return true;
}

bool OutputFile::Write(const char* data, std::size_t size)
{
    if (!Ok())
        return false;
    if (m_descriptor < 0) {
        Fail(EBADF);
        return false;
    }
    if (!WriteAll(m_descriptor, data, size))
        Fail(errno);
    return Ok();
}

bool OutputFile::Commit()
{
    if (m_descriptor < 0) {
        Fail(EBADF);
        return false;
    }
    // A full disk may only say so when the data reaches it.
    if (Ok() && !m_temporary.empty() && fsync(m_descriptor) != 0)
        Fail(errno);
    if (m_ownsDescriptor && close(m_descriptor) != 0)
        Fail(errno);
    m_descriptor = -1;
    if (!m_temporary.empty()) {
        if (Ok() && rename(m_temporary.c_str(), m_target.c_str()) != 0)
            Fail(errno);
        if (!Ok())
            unlink(m_temporary.c_str());
        m_temporary.clear();
    }
    return Ok();
}

void OutputFile::Cancel()
{
    if (m_descriptor >= 0 && m_ownsDescriptor)
        close(m_descriptor);
    m_descriptor = -1;
    if (!m_temporary.empty())
        unlink(m_temporary.c_str());
    m_temporary.clear();
}

bool WriteWholeFile(const std::string& path, const char* data, std::size_t size, std::string* why)
{
    OutputFile file;
    const bool written = file.Open(path) && file.Write(data, size) && file.Commit();
    if (!written && why)
        *why = file.Why();
    return written;
}

bool WriteAll(int descriptor, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = write(descriptor, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}
