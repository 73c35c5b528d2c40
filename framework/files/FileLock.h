#pragma once

// A writer's lock on a file for a read-modify-write: take it before the file is read, keep it
// until the new file has taken the old one's place (AtomicFile.h), and a second writer of the same
// file, in this process or another, waits for it instead of reading the old text and writing
// back a file without the first writer's change.
//
// The lock is an advisory lock (flock) on the file itself, so it leaves no file behind and the
// kernel lets go of it when its holder ends, however it ends. Every whole-file replacement puts a
// new file in the old one's place, so a lock taken on a file the path no longer names is let go
// and taken again on the file it names now. The wait is bounded: past it the file is "in use".
// A file system without locks keeps no writers apart: the lock is then taken without one.
//
// POSIX calls (open, flock, fstat).

#include <chrono>
#include <string>

namespace fw {

class FileLock {
public:
    enum class State {
        Held,     // the lock is this writer's (or the file system has no locks)
        InUse,    // another writer held it for the whole wait
        NotAFile, // nothing, or no regular file, stands at the path
    };

    // Takes the lock on the regular file `path` (a link is followed), waiting at most `wait`.
    FileLock(const std::string& path, std::chrono::milliseconds wait);
    ~FileLock(); // lets go of it
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    State state() const { return state_; }
    bool held() const { return state_ == State::Held; }

private:
    int fd_ = -1;
    State state_ = State::NotAFile;
};

} // namespace fw
