#include "framework/AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace {

std::atomic<int> g_stepsTaken{0};
std::atomic<int> g_faultStep{0};
std::atomic<WriteFault> g_fault{WriteFault::Fail};

// Runs one counted step of a replacement, unless the test-only fault point stops it here.
template <class Action> bool step(Action&& action) {
    const int number = ++g_stepsTaken;
    if (number == g_faultStep.load()) {
        if (g_fault.load() == WriteFault::Kill) {
            ::kill(::getpid(), SIGKILL);
            for (;;)
                ::pause();
        }
        errno = EIO;
        return false;
    }
    return action();
}

// The file a target names: a symbolic link is followed, so that the link itself stays.
std::string resolvedTarget(const std::string& target) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, error)))
        return target;
    const auto resolved = std::filesystem::weakly_canonical(target, error);
    return error ? target : resolved.string();
}

// Takes the lock of a writer on the open file; false only when another writer holds it (a file
// system without locks has no writers to keep apart).
bool lockForWriting(int fd) {
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

// Removes a temporary file that no live writer holds (the kernel lets go of a writer's lock
// when its process ends, however it ends). False when a writer holds it.
bool removeLeftover(const std::string& temporary) {
    const int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT || (errno == ELOOP && ::unlink(temporary.c_str()) == 0);
    const bool free = lockForWriting(fd);
    const bool removed = free && (::unlink(temporary.c_str()) == 0 || errno == ENOENT);
    ::close(fd);
    return removed;
}

// The path still names the file open at `fd` (no other writer has put its own in its place).
bool namesOpenFile(const std::string& path, int fd) {
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

bool syncFolderOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

std::string atomicWriteTemporaryPath(const std::string& target) {
    const std::filesystem::path path(target);
    std::string name = ".";
    name += path.filename().string();
    name += ".partial";
    return (path.parent_path() / name).string();
}

AtomicFile::~AtomicFile() {
    discard();
}

bool AtomicFile::open(const std::string& target) {
    discard();
    failed_ = false;
    target_ = resolvedTarget(target);
    const std::string temporary = atomicWriteTemporaryPath(target_);
    if (!step([&] { return removeLeftover(temporary); })) {
        failed_ = true;
        return false;
    }
    struct stat existing {};
    const bool keepMode = ::stat(target_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    const bool created = step([&] {
        fd_ = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0)
            return false;
        if (!lockForWriting(fd_)) {
            closeDescriptor();
            ::unlink(temporary.c_str());
            return false;
        }
        if (keepMode)
            (void)::fchmod(fd_, existing.st_mode & 07777); // as close as the folder allows
        return true;
    });
    if (!created) {
        failed_ = true;
        return false;
    }
    temporary_ = temporary;
    return true;
}

bool AtomicFile::writeOut(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool AtomicFile::write(std::string_view bytes) {
    if (failed_ || fd_ < 0)
        return false;
    // Bytes leave in whole blocks; what does not fill one waits for the next write or commit.
    if (!pending_.empty()) {
        const size_t take = std::min(bytes.size(), kAtomicWriteBlock - pending_.size());
        pending_.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        if (pending_.size() < kAtomicWriteBlock)
            return true;
        if (!step([&] { return writeOut(pending_); })) {
            failed_ = true;
            return false;
        }
        pending_.clear();
    }
    while (bytes.size() >= kAtomicWriteBlock) {
        if (!step([&] { return writeOut(bytes.substr(0, kAtomicWriteBlock)); })) {
            failed_ = true;
            return false;
        }
        bytes.remove_prefix(kAtomicWriteBlock);
    }
    pending_.append(bytes);
    return true;
}

bool AtomicFile::commit() {
    if (failed_ || fd_ < 0) {
        failed_ = true;
        discard();
        return false;
    }
    // The file stays open, and so locked, until it has taken the target's place.
    const bool inPlace = step([&] { return writeOut(pending_); }) &&
                         step([&] { return ::fsync(fd_) == 0; }) && step([&] {
                             return namesOpenFile(temporary_, fd_) &&
                                    ::rename(temporary_.c_str(), target_.c_str()) == 0;
                         });
    if (!inPlace) {
        failed_ = true;
        discard();
        return false;
    }
    temporary_.clear();
    pending_.clear();
    const bool closed = step([&] {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    });
    if (!closed || !step([&] { return syncFolderOf(target_); }))
        failed_ = true;
    return !failed_;
}

void AtomicFile::closeDescriptor() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

void AtomicFile::discard() {
    // Only a temporary file that is still ours: never one another writer put in its place.
    if (fd_ >= 0 && !temporary_.empty() && namesOpenFile(temporary_, fd_))
        ::unlink(temporary_.c_str());
    closeDescriptor();
    temporary_.clear();
    pending_.clear();
}

void setWriteFaultForTesting(int step, WriteFault fault) {
    g_fault = fault;
    g_faultStep = step;
}

int writeStepsTakenForTesting() {
    return g_stepsTaken.load();
}

} // namespace fw
