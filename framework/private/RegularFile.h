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

// A read-only descriptor of the regular file at `path` (a link followed, unless `followLinks` is
// false: then a link at the path is refused too), or -1. It is looked at before it is opened and
// again after, so a file put in its place meanwhile is refused too. `info` holds what fstat says
// of it.
inline int openRegularFile(const std::string& path, struct stat& info, bool followLinks = true) {
    const int looked = followLinks ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
    if (looked != 0 || !S_ISREG(info.st_mode))
        return -1;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY |
                                            (followLinks ? 0 : O_NOFOLLOW));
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

// The file a whole-file write of `target` replaces: the target itself, or the regular file a
// link leads to in the link's own folder. `refusal` says what the target is when there is none
// ("is a named pipe, not a regular file", "is a link that leads out of its folder"). The one rule
// of what a writer may replace (AtomicFile.cpp), which the writers' lock follows too.
struct ReplacedFile {
    std::string path;
    std::string refusal;
};
ReplacedFile replacedFileOf(const std::string& target);

// The sentence of a write refused for `refusal` ("/x/a.dat is a named pipe, not a regular file:
// it was not written.").
inline std::string refusedWrite(const std::string& target, const std::string& refusal) {
    return target + " " + refusal + ": it was not written.";
}

} // namespace fw::detail
