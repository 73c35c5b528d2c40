#pragma once

// Opening a file for reading only when it is a regular file, never waiting: what the layer's
// readers and probes share, so that a named pipe or a device where a file should be is never
// opened (opening a pipe waits for a writer for ever; opening a device may do something).

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fw::detail {

// A read-only descriptor of the regular file at `path` (a link followed), or -1. It is looked at
// before it is opened and again after, so a file put in its place meanwhile is refused too.
// `info` holds what fstat says of it.
inline int openRegularFile(const std::string& path, struct stat& info) {
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The real path of an existing item (every link followed), "" when there is none.
inline std::string realPathOf(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real)
        return {};
    std::string result(real);
    std::free(real);
    return result;
}

} // namespace fw::detail
