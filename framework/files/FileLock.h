#pragma once

// A writer's lock on a file for a read-modify-write: take it before the file is read, read the
// file through it, and keep it until the new file has taken the old one's place (AtomicFile.h,
// open(const FileLock&)); a second writer of the same file, in this process or another, waits
// for it instead of reading the old text and writing back a file without the first writer's
// change.
//
// The file is opened once, and the lock, the read and the replacement all work on that open
// file: a link at the path is followed only where a whole-file write follows it (to a regular
// file in the link's own folder, AtomicFile.h), and the file it leads to is opened without
// following any further link. A link that leads elsewhere is refused before anything is read
// through it.
//
// The lock is an advisory lock (flock) on the file itself, so it leaves no file behind and the
// kernel lets go of it when its holder ends, however it ends. Every whole-file replacement puts a
// new file in the old one's place, so a lock taken on a file the path no longer names is let go
// and taken again on the file it names now. The wait is bounded: past it the file is "in use".
// A file system without locks keeps no writers apart: the lock is then taken without one.
//
// POSIX calls (open, flock, fstat, pread).

#include <chrono>
#include <cstdint>
#include <string>

namespace fw {

class FileLock {
public:
    enum class State {
        Held,     // the lock is this writer's (or the file system has no locks)
        InUse,    // another writer held it for the whole wait
        NotAFile, // nothing, or no regular file, stands at the path
        Refused,  // a link stands at the path that a whole-file write refuses (refusal() says why)
    };

    // Takes the lock on the regular file `path` (or the one a link there leads to in its own
    // folder), waiting at most `wait`.
    FileLock(const std::string& path, std::chrono::milliseconds wait);
    ~FileLock(); // lets go of it
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    State state() const { return state_; }
    bool held() const { return state_ == State::Held; }
    // The path of the file held: the path given, or the file a link there leads to; "" unless
    // held.
    const std::string& file() const { return file_; }
    // Refused: the sentence a refused whole-file write gives ("/x/t.tk3 is a link that leads out
    // of its folder: it was not written."); "" otherwise.
    const std::string& refusal() const { return refusal_; }
    // The held file's bytes, read from the open file (never through the path again); false when
    // it is not held, cannot be read, or holds more than `maxBytes`.
    bool readAll(std::string& bytes, std::int64_t maxBytes) const;
    // The held file may not be written by this user: its owner's write permission is off, or
    // this user has no right to write it (looked at on the open file, not through the path);
    // true when it is not held.
    bool readOnly() const;

private:
    friend class AtomicFile;
    int fd_ = -1;
    State state_ = State::NotAFile;
    std::string file_;
    std::string refusal_;
};

} // namespace fw
