#include "framework/files/AtomicFile.h"

#include "framework/files/FileLock.h"
#include "framework/private/RegularFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/random.h>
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
        errno = g_fault.load() == WriteFault::Full ? ENOSPC : EIO;
        return false;
    }
    return action();
}

thread_local std::string t_lastWriteError;

// What a file of this mode is, in a refusal.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "a special file";
}

std::string folderOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// What stands at `name` in the folder now may still be replaced: nothing, or a regular file.
bool stillReplaceable(int folder, const std::string& name) {
    struct stat named {};
    if (::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (S_ISREG(named.st_mode))
        return true;
    errno = EEXIST;
    return false;
}

// Takes the lock of a writer on the open file; false only when another writer holds it (a file
// system without locks has no writers to keep apart).
bool lockForWriting(int fd) {
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

// Removes a temporary file in the folder that no live writer holds (the kernel lets go of a
// writer's lock when its process ends, however it ends). False when a writer holds it.
bool removeLeftover(int folder, const std::string& temporary) {
    const int fd =
        ::openat(folder, temporary.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT || (errno == ELOOP && ::unlinkat(folder, temporary.c_str(), 0) == 0);
    const bool free = lockForWriting(fd);
    const bool removed = free && (::unlinkat(folder, temporary.c_str(), 0) == 0 || errno == ENOENT);
    const int error = free ? errno : EBUSY;
    ::close(fd);
    errno = error;
    return removed;
}

// The name in the folder still names the file open at `fd` (no other writer has put its own in
// its place).
bool namesOpenFile(int folder, const std::string& name, int fd) {
    struct stat open {};
    struct stat named {};
    if (::fstat(fd, &open) != 0 ||
        ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (open.st_dev == named.st_dev && open.st_ino == named.st_ino)
        return true;
    errno = EBUSY;
    return false;
}

// `path` is the folder `folder` or lies below it (both real paths).
bool liesWithin(const std::string& path, const std::string& folder) {
    if (folder == "/")
        return true;
    return path == folder ||
           (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
            path[folder.size()] == '/');
}

// A path without "." and ".." parts, and without a "/" at its end (but for the root).
std::filesystem::path cleanPath(const std::string& path) {
    std::error_code error;
    std::string clean = std::filesystem::absolute(path, error).lexically_normal().string();
    while (clean.size() > 1 && clean.back() == '/')
        clean.pop_back();
    return clean;
}

// Why the way from the folder `within` down to the folder of `target` keeps a write out: a
// link on it that leads out of `within` or to nothing, or a target outside `within`; "" when
// every part of the way is a folder, a link that stays inside, missing or no folder (the
// write fails on the last two by itself).
std::string wayRefusal(const std::string& target, const std::string& within) {
    const std::filesystem::path top = cleanPath(within);
    const std::filesystem::path folder = cleanPath(target).parent_path();
    const std::filesystem::path down = folder.lexically_relative(top);
    if (down.empty() || *down.begin() == "..")
        return "lies outside " + top.string();
    const std::string realTop = detail::realPathOf(top.string());
    if (realTop.empty())
        return {}; // no such folder: the write fails on it
    std::filesystem::path way = top;
    for (const std::filesystem::path& part : down) {
        if (part == ".")
            continue;
        way /= part;
        struct stat named {};
        if (::lstat(way.c_str(), &named) != 0)
            return {};
        if (!S_ISLNK(named.st_mode))
            continue;
        const std::string real = detail::realPathOf(way.string());
        if (real.empty())
            return "lies under " + way.string() + ", a link to nothing";
        if (!liesWithin(real, realTop))
            return "lies under " + way.string() + ", a link that leads out of " + top.string();
    }
    return {};
}

// A descriptor of the folder `folder` (O_PATH when it cannot be read), reached from the folder
// `within`, which holds it or is it, one real folder at a time without following a link: -1
// (errno set) when it is not there or not inside `within`, or a link is found on the way.
int openFolderWithin(const std::string& folder, const std::string& within) {
    const std::string realTop = detail::realPathOf(within);
    const std::string realFolder = detail::realPathOf(folder);
    if (realTop.empty() || realFolder.empty()) {
        errno = errno ? errno : ENOENT;
        return -1;
    }
    if (!liesWithin(realFolder, realTop)) {
        errno = EXDEV;
        return -1;
    }
    int fd = ::open(realTop.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const std::filesystem::path down =
        std::filesystem::path(realFolder).lexically_relative(realTop);
    for (const std::filesystem::path& part : down) {
        if (fd < 0)
            return -1;
        if (part == ".")
            continue;
        const int next = ::openat(fd, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int error = errno;
        ::close(fd);
        fd = next;
        struct stat opened {};
        if (fd >= 0 && (::fstat(fd, &opened) != 0 || !S_ISDIR(opened.st_mode))) {
            ::close(fd);
            fd = -1;
            errno = ELOOP; // a link put there since the look
        } else if (fd < 0) {
            errno = error;
        }
    }
    if (fd < 0)
        return -1;
    // Readable, so that the folder can be synced (step 8).
    const int readable = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (readable < 0)
        return fd;
    ::close(fd);
    return readable;
}

// A fresh temporary file's name for the target named `target`: its name with a random part no
// other writer can guess.
std::string freshTemporaryName(const std::string& target) {
    static constexpr char kDigits[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char random[12] = {};
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        std::random_device device;
        for (unsigned char& byte : random)
            byte = static_cast<unsigned char>(device());
    }
    std::string name = ".";
    name += target;
    name += '.';
    for (const unsigned char byte : random)
        name += kDigits[byte % (sizeof kDigits - 1)];
    name += ".partial";
    return name;
}

std::string nameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

} // namespace

namespace detail {

ReplacedFile replacedFileOf(const std::string& target) {
    struct stat named {};
    if (::lstat(target.c_str(), &named) != 0) {
        if (errno == ENOENT)
            return {target, {}}; // a new file: its creation tells when the folder is missing
        return {target, std::string("could not be looked at (") + std::strerror(errno) + ")"};
    }
    if (S_ISREG(named.st_mode))
        return {target, {}};
    if (!S_ISLNK(named.st_mode))
        return {target, std::string("is ") + kindOf(named.st_mode) + ", not a regular file"};
    const std::string resolved = detail::realPathOf(target);
    if (resolved.empty())
        return {target, "is a link to a missing file"};
    if (folderOf(resolved) != detail::realPathOf(folderOf(target)))
        return {target, "is a link that leads out of its folder"};
    struct stat linked {};
    if (::stat(resolved.c_str(), &linked) != 0 || !S_ISREG(linked.st_mode))
        return {target,
                std::string("is a link to ") + kindOf(linked.st_mode) + ", not to a regular file"};
    return {resolved, {}};
}

} // namespace detail

std::string replacementRefusal(const std::string& target) {
    return detail::replacedFileOf(target).refusal;
}

std::string replacementRefusal(const std::string& target, const std::string& within) {
    std::string refusal = wayRefusal(target, within);
    return refusal.empty() ? replacementRefusal(target) : refusal;
}

std::string replacementRefusalSentence(const std::string& target) {
    const std::string refusal = replacementRefusal(target);
    return refusal.empty() ? "" : detail::refusedWrite(target, refusal);
}

std::string replacementRefusalSentence(const std::string& target, const std::string& within) {
    const std::string refusal = replacementRefusal(target, within);
    return refusal.empty() ? "" : detail::refusedWrite(target, refusal);
}

void ignoreFileSizeSignal() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    ::sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

const std::string& lastWriteError() {
    return t_lastWriteError;
}

void setLastWriteError(std::string why) {
    t_lastWriteError = std::move(why);
}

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

void AtomicFile::fail(std::string why) {
    failed_ = true;
    error_ = std::move(why);
    setLastWriteError(error_);
}

void AtomicFile::failStep() {
    const int error = errno;
    if (lockedFileGone_)
        fail(target_ + " has been moved or replaced since it was read: it was not written.");
    else if (error == EBUSY)
        fail(target_ + " is being written by another writer.");
    else if (error == EEXIST)
        fail(target_ + " has become something other than a regular file: it was not written.");
    else
        fail(target_ + " could not be written: " + std::strerror(error) + ".");
}

void AtomicFile::startAfresh() {
    discard();
    failed_ = false;
    locked_ = false;
    error_.clear();
    setLastWriteError({});
}

bool AtomicFile::open(const std::string& target, TemporaryName name, const std::string& within) {
    startAfresh();
    const std::string confinedTo = within.empty() ? folderOf(target) : within;
    std::string refusal = wayRefusal(target, confinedTo);
    detail::ReplacedFile replaced = detail::replacedFileOf(target);
    target_ = std::move(replaced.path);
    if (refusal.empty())
        refusal = std::move(replaced.refusal);
    if (!refusal.empty()) {
        fail(detail::refusedWrite(target, refusal));
        return false;
    }
    if (openFolder(target, confinedTo) && createTemporary(name))
        return true;
    closeDescriptor();
    return false;
}

bool AtomicFile::open(const FileLock& lock) {
    startAfresh();
    target_ = lock.file();
    struct stat held {};
    if (!lock.held() || lock.fd_ < 0 || ::fstat(lock.fd_, &held) != 0) {
        fail(target_ + " could not be written: it is not held by this writer.");
        return false;
    }
    locked_ = true;
    lockedDevice_ = held.st_dev;
    lockedInode_ = held.st_ino;
    if (openFolder(target_, folderOf(target_)) && createTemporary(TemporaryName::Fixed))
        return true;
    closeDescriptor();
    return false;
}

bool AtomicFile::openFolder(const std::string& requested, const std::string& within) {
    targetName_ = nameOf(target_);
    errno = 0;
    folderFd_ = openFolderWithin(folderOf(target_), within);
    if (folderFd_ >= 0)
        return true;
    const int error = errno;
    // A link put on the way since the look is told as the look would tell it now.
    const std::string refusal = wayRefusal(requested, within);
    if (!refusal.empty()) {
        fail(detail::refusedWrite(requested, refusal));
        return false;
    }
    errno = error == EXDEV ? ELOOP : error;
    failStep();
    return false;
}

bool AtomicFile::createTemporary(TemporaryName name) {
    lockedFileGone_ = false;
    std::string temporary =
        name == TemporaryName::Fixed ? nameOf(atomicWriteTemporaryPath(target_)) : std::string();
    if (name == TemporaryName::Fixed &&
        !step([&] { return removeLeftover(folderFd_, temporary); })) {
        failStep();
        return false;
    }
    struct stat existing {};
    const bool keepMode =
        ::fstatat(folderFd_, targetName_.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(existing.st_mode);
    const bool created = step([&] {
        // A fixed name is free once step 1 has run; a fresh one is tried anew while it is taken.
        for (int tries = 0; tries < 100; ++tries) {
            if (name == TemporaryName::Fresh)
                temporary = freshTemporaryName(targetName_);
            // O_EXCL: never an item that is already there, and never through a link.
            fd_ = ::openat(folderFd_, temporary.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd_ >= 0 || errno != EEXIST || name == TemporaryName::Fixed)
                break;
        }
        if (fd_ < 0)
            return false;
        if (!lockForWriting(fd_)) {
            ::close(fd_);
            fd_ = -1;
            ::unlinkat(folderFd_, temporary.c_str(), 0);
            errno = EBUSY;
            return false;
        }
        if (keepMode)
            (void)::fchmod(fd_, existing.st_mode & 07777); // as close as the folder allows
        return true;
    });
    if (!created) {
        failStep();
        return false;
    }
    temporaryName_ = temporary;
    temporary_ = (std::filesystem::path(target_).parent_path() / temporary).string();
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
            failStep();
            return false;
        }
        pending_.clear();
    }
    while (bytes.size() >= kAtomicWriteBlock) {
        if (!step([&] { return writeOut(bytes.substr(0, kAtomicWriteBlock)); })) {
            failStep();
            return false;
        }
        bytes.remove_prefix(kAtomicWriteBlock);
    }
    pending_.append(bytes);
    return true;
}

bool AtomicFile::flush() {
    if (failed_ || fd_ < 0)
        return false;
    if (!step([&] { return writeOut(pending_); })) {
        failStep();
        return false;
    }
    pending_.clear();
    return true;
}

bool AtomicFile::isLockedFile(const std::string& name) const {
    struct stat named {};
    return ::fstatat(folderFd_, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           named.st_dev == lockedDevice_ && named.st_ino == lockedInode_;
}

bool AtomicFile::temporaryIsOurs() const {
    return namesOpenFile(folderFd_, temporaryName_, fd_);
}

bool AtomicFile::replaceLockedFile() {
    const char* temporary = temporaryName_.c_str();
    const char* target = targetName_.c_str();
    // One step swaps the new file and what stands at the target; what it displaced is then at
    // the temporary file's name, and only the locked file may be.
    if (::renameat2(folderFd_, temporary, folderFd_, target, RENAME_EXCHANGE) != 0) {
        if (errno == ENOENT) {
            lockedFileGone_ = true; // moved away
            return false;
        }
        if (errno != EINVAL && errno != ENOSYS)
            return false;
        // A file system that cannot swap: the target is looked at, then renamed over.
        if (!isLockedFile(targetName_)) {
            lockedFileGone_ = true;
            return false;
        }
        return ::renameat(folderFd_, temporary, folderFd_, target) == 0;
    }
    if (isLockedFile(temporaryName_)) {
        ::unlinkat(folderFd_, temporary, 0);
        return true;
    }
    // Something else stood there: it goes back, and the new file with it to the temporary name
    // (which discard then removes, as long as it is still this writer's file).
    (void)::renameat2(folderFd_, temporary, folderFd_, target, RENAME_EXCHANGE);
    lockedFileGone_ = true;
    return false;
}

bool AtomicFile::commit() {
    if (failed_ || fd_ < 0) {
        if (!failed_)
            fail(target_ + " could not be written: it was not opened.");
        discard();
        return false;
    }
    // The file stays open, and so locked, until it has taken the target's place.
    const bool inPlace = step([&] { return writeOut(pending_); }) &&
                         step([&] { return ::fsync(fd_) == 0; }) && step([&] {
                             if (!temporaryIsOurs())
                                 return false;
                             if (locked_)
                                 return replaceLockedFile();
                             return stillReplaceable(folderFd_, targetName_) &&
                                    ::renameat(folderFd_, temporaryName_.c_str(), folderFd_,
                                               targetName_.c_str()) == 0;
                         });
    if (!inPlace) {
        failStep();
        discard();
        return false;
    }
    temporary_.clear();
    temporaryName_.clear();
    pending_.clear();
    const bool closed = step([&] {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    });
    if (!closed || !step([&] { return ::fsync(folderFd_) == 0; }))
        failStep();
    closeDescriptor();
    return !failed_;
}

void AtomicFile::closeDescriptor() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (folderFd_ >= 0)
        ::close(folderFd_);
    folderFd_ = -1;
}

void AtomicFile::discard() {
    // Only a temporary file that is still ours: never one another writer put in its place.
    if (fd_ >= 0 && folderFd_ >= 0 && !temporaryName_.empty() && temporaryIsOurs())
        ::unlinkat(folderFd_, temporaryName_.c_str(), 0);
    closeDescriptor();
    temporary_.clear();
    temporaryName_.clear();
    pending_.clear();
}

ConfinedRemoval::~ConfinedRemoval() {
    close();
}

void ConfinedRemoval::close() {
    if (folderFd_ >= 0)
        ::close(folderFd_);
    folderFd_ = -1;
    name_.clear();
}

bool ConfinedRemoval::open(const std::string& file, const std::string& within) {
    close();
    if (!replacementRefusal(file, within).empty())
        return false;
    folderFd_ = openFolderWithin(folderOf(file), within);
    if (folderFd_ < 0)
        return false;
    name_ = nameOf(file);
    return true;
}

bool ConfinedRemoval::remove(RemovedFile which) {
    if (folderFd_ < 0)
        return false;
    struct stat named {};
    bool removable = ::fstatat(folderFd_, name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0;
    switch (which) {
    case RemovedFile::Any:
        removable = removable && (S_ISREG(named.st_mode) || S_ISLNK(named.st_mode));
        break;
    case RemovedFile::RegularOnly:
        removable = removable && S_ISREG(named.st_mode);
        break;
    case RemovedFile::EmptyOnly:
        removable = removable && S_ISREG(named.st_mode) && named.st_size == 0;
        break;
    }
    // Without AT_REMOVEDIR a folder put there since the look is not removed either.
    const bool removed = removable && ::unlinkat(folderFd_, name_.c_str(), 0) == 0;
    close();
    return removed;
}

bool removeConfinedFile(const std::string& file, const std::string& within, RemovedFile which) {
    ConfinedRemoval removal;
    return removal.open(file, within) && removal.remove(which);
}

void setWriteFaultForTesting(int step, WriteFault fault) {
    g_fault = fault;
    g_faultStep = step;
}

int writeStepsTakenForTesting() {
    return g_stepsTaken.load();
}

} // namespace fw
