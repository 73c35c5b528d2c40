#include "framework/files/FileLock.h"

#include "framework/private/RegularFile.h"

#include <cerrno>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fw {

namespace {

constexpr auto kRetryPause = std::chrono::milliseconds(10);

// The path names the file open at `fd`: no writer has put a new file in its place.
bool namesOpenFile(const std::string& path, int fd) {
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

} // namespace

FileLock::FileLock(const std::string& path, std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        // Only a regular file: a named pipe or a device in the file's place is never waited on.
        struct stat info {};
        fd_ = detail::openRegularFile(path, info);
        if (fd_ < 0) {
            state_ = State::NotAFile;
            break;
        }
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            if (namesOpenFile(path, fd_)) {
                state_ = State::Held;
                return;
            }
            // A writer replaced the file while this one waited: the lock is on the old one.
        } else if (errno != EWOULDBLOCK && errno != EINTR) {
            state_ = State::Held; // a file system without locks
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

} // namespace fw
