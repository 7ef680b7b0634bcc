/*
 * Replaces a file through a temporary beside it. mkstemp makes a unique name from the path plus
 * six X's, writeAll writes every byte, fsync flushes it, and rename puts it over the target. On
 * any failure the temporary is unlinked and the reason is printed.
 */
#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// write may take only part of the buffer, so the loop moves past what was taken and retries on
// EINTR; any other error returns false.
bool writeAll(int fd, std::string_view contents) {
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

bool writeFileAtomically(const std::string& path, std::string_view contents) {
    std::string tempPath = path + ".tmpXXXXXX";
    const int fd = ::mkstemp(tempPath.data());
    if (fd < 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    ::fchmod(fd, 0644);
    const bool ok = writeAll(fd, contents) && ::fsync(fd) == 0;
    // errno is saved before close can change it, so a write or fsync failure is reported with its
    // own reason.
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!ok || !closed || ::rename(tempPath.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), std::strerror(ok && closed ? errno : savedErrno));
        ::unlink(tempPath.c_str());
        return false;
    }
    return true;
}
