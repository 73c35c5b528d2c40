#include "framework/files/FileLock.h"

#include "framework/private/RegularFile.h"

#include <cerrno>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fw {

namespace {

constexpr auto kRetryPause = std::chrono::milliseconds(10);

// The path names the file open at `fd`: no writer has put a new file (or a link) in its place.
bool namesOpenFile(const std::string& path, int fd) {
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// What stands at `path` now, links not followed: 0 for nothing.
mode_t kindAt(const std::string& path) {
    struct stat named {};
    return ::lstat(path.c_str(), &named) == 0 ? named.st_mode & S_IFMT : 0;
}

} // namespace

FileLock::FileLock(const std::string& path, std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        // The file a write would replace; a link the write refuses is refused here too, before
        // anything is read through it.
        const detail::ReplacedFile replaced = detail::replacedFileOf(path);
        const bool inTime = std::chrono::steady_clock::now() < deadline;
        if (!replaced.refusal.empty()) {
            const mode_t kind = kindAt(path);
            if (kind == S_IFLNK) {
                state_ = State::Refused;
                refusal_ = detail::refusedWrite(path, replaced.refusal);
                break;
            }
            // A regular file put back in the link's place meanwhile is looked at again.
            if (kind == S_IFREG && inTime)
                continue;
            break;
        }
        // Only a regular file, opened without following a link: a named pipe or a device in the
        // file's place is never waited on, and what is locked is what was looked at.
        struct stat info {};
        fd_ = detail::openRegularFile(replaced.path, info, false);
        if (fd_ < 0) {
            // A link put in its place meanwhile (and maybe taken away again): looked at again
            // within the wait.
            const bool metLink = errno == ELOOP;
            const mode_t kind = kindAt(replaced.path);
            if ((kind == S_IFLNK || (kind == S_IFREG && metLink)) && inTime)
                continue;
            break;
        }
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            if (namesOpenFile(replaced.path, fd_)) {
                state_ = State::Held;
                file_ = replaced.path;
                return;
            }
            // A writer replaced the file while this one waited: the lock is on the old one.
        } else if (errno != EWOULDBLOCK && errno != EINTR) {
            state_ = State::Held; // a file system without locks
            file_ = replaced.path;
            return;
        } else if (std::chrono::steady_clock::now() >= deadline) {
            state_ = State::InUse;
            break;
        } else {
            std::this_thread::sleep_for(kRetryPause);
        }
        ::close(fd_);
        fd_ = -1;
    }
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

FileLock::~FileLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool FileLock::readAll(std::string& bytes, std::int64_t maxBytes) const {
    bytes.clear();
    if (!held() || fd_ < 0)
        return false;
    std::string block(64 * 1024, '\0');
    for (;;) {
        const ssize_t got =
            ::pread(fd_, block.data(), block.size(), static_cast<off_t>(bytes.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 || static_cast<std::int64_t>(bytes.size()) + got > maxBytes) {
            bytes.clear();
            return false;
        }
        if (got == 0)
            return true;
        bytes.append(block.data(), static_cast<std::size_t>(got));
    }
}

bool FileLock::readOnly() const {
    struct stat info {};
    if (!held() || fd_ < 0 || ::fstat(fd_, &info) != 0 || (info.st_mode & S_IWUSR) == 0)
        return true;
    // The open file's own entry: the right to write is looked at on that file, wherever the path
    // leads now (where the process has no such entry, the permission bits alone tell).
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    return ::access(self.c_str(), W_OK) != 0 && errno != ENOENT;
}

} // namespace fw
