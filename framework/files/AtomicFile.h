#pragma once

// Replacing a file in one step. The new bytes go to a temporary file beside the target, named
// by a fixed pattern (atomicWriteTemporaryPath), or afresh for each write (a download: see
// TemporaryName), and the sequence is:
//
//   1. remove a temporary file an earlier write left behind (a killed process, a power cut);
//      a fresh name has none, and skips this step
//   2. create the temporary file (the target's permissions when it exists) and lock it
//   3. write, one step for each full block of kAtomicWriteBlock bytes
//   4. flush: write what is left of the bytes
//   5. fsync the temporary file
//   6. rename it over the target
//   7. close it
//   8. fsync the folder, so that the rename itself is on the disk
//
// Until step 6 the target is untouched; after it the target holds the new bytes whole. When a
// step fails the temporary file is removed and the target keeps its old bytes (a failed close or
// folder sync is reported too, though the new bytes are in place by then). A write the file-size
// limit stops (EFBIG) is such a failed step, like a full disk: the program ignores the signal
// that limit would otherwise end it with (ignoreFileSizeSignal).
//
// Only a regular file is replaced, or a new one created. A target that is a symbolic link is
// replaced at the file the link points to, so the link stays, but only when that is a regular
// file in the same folder as the link: a link that leads out of its folder, or to a folder, a
// device, a named pipe or a socket, is refused, and so is a target that is itself one of these.
// A refused target is left as it is and the reason is told (lastWriteError). Just before the
// rename the target is looked at again, so one that has become something else is not replaced
// either.
//
// A write may be confined to a folder that holds the target's folder (open's `within`: a
// download into a book's folder is confined to the book): every folder on the way from there
// down to the target's folder must then be a folder of its own, or a link that stays inside the
// confining folder; one that is a link out of it or to nothing refuses the write, and nothing is
// made through it. Without a confining folder the target's own folder is the confining one.
// The target's folder is opened once, reached from the confining folder one real folder at a
// time without following a link, and steps 1 to 8 all work in that open folder: a link put on
// the way after the look does not take the temporary file, the rename or anything else out of
// it. (A folder on the way that is itself moved elsewhere after the opening takes the write with
// it: the open folder is written in wherever it now stands.)
//
// A write of the file a writers' lock holds (open(const FileLock&)) replaces exactly that file:
// the one the lock opened, read and locked, at the path the lock found it under. At step 6 the
// new file is swapped with what stands at that path in one step (where the file system can swap;
// otherwise what stands there is looked at and then renamed over), and the swap is kept only
// when what it displaced is the locked file. Anything else there (the file moved away, a link or
// another file put in its place) is put back, nothing is written, and the reason is told.
//
// The temporary file is locked (flock) from its creation until it has taken the target's place:
// step 1 removes only a temporary file no live writer holds, so a second writer of the same file
// at the same time, in this process or another, fails at step 1 instead of breaking the first;
// and a writer renames only its own file.
//
// POSIX calls (openat, write, fsync, renameat). Text output streams and virtual volumes write
// through it.

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace fw {

class FileLock;

inline constexpr size_t kAtomicWriteBlock = 64 * 1024;

// The temporary file's path for a target: "." + the target's name + ".partial" in its folder.
// No reader of the program takes such a name for a file of its own.
std::string atomicWriteTemporaryPath(const std::string& target);

// Why a whole-file write of `target` is refused, as what the target is ("is a named pipe, not a
// regular file", "is a link that leads out of its folder"); "" when the write may go ahead: the
// target is a regular file, a link to a regular file in its own folder, or nothing yet.
std::string replacementRefusal(const std::string& target);
// The same for a write confined to the folder `within`, which holds the target's folder or is
// it: first the way down to the target's folder ("lies under /b/Weather, a link that leads out
// of /b", "lies under /b/Weather, a link to nothing", "lies outside /b"), then the target itself
// as above. A folder missing on the way is left to the write, which fails on it.
std::string replacementRefusal(const std::string& target, const std::string& within);
// The same, as the whole sentence a refused write gives ("/x/a.dat is a named pipe, not a regular
// file: it was not written."); "" when the write may go ahead.
std::string replacementRefusalSentence(const std::string& target);
std::string replacementRefusalSentence(const std::string& target, const std::string& within);

// Sets the signal of the file-size limit (SIGXFSZ) to be ignored, so that a write past the limit
// fails with EFBIG ("File too large") as a write to a full disk fails, instead of ending the
// program. The application object does it when it starts; a program without one (a command-line
// tool) calls it first.
void ignoreFileSizeSignal();

// Why the last whole-file write of this thread failed, as one sentence that names the file
// ("/x/a.dat is a named pipe, not a regular file: it was not written.", "/x/a.dat could not be
// written: No space left on device."); set by every failing AtomicFile and by the framework's
// other writers, for callers to show after a failure.
const std::string& lastWriteError();
void setLastWriteError(std::string why);

// How the temporary file is named. Fixed: atomicWriteTemporaryPath, so a later write of the same
// target finds and removes one a killed writer left. Fresh: "." + the target's name + "." + a
// random part + ".partial", created anew (never an item that is already there, never through a
// link): for a file whose writer may be a stranger's guess away (a download into a folder that
// holds what a web-hosted book's server sent).
enum class TemporaryName { Fixed, Fresh };

class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile(); // discards the temporary file unless committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Steps 1 and 2; false (nothing changed) when the target is refused or the temporary file
    // cannot be made. `within`: the folder the write is confined to (see above); "" for the
    // target's own folder.
    bool open(const std::string& target, TemporaryName name = TemporaryName::Fixed,
              const std::string& within = {});
    // Steps 1 and 2 for the file `lock` holds (it must be held, and stay held until commit):
    // commit then replaces only that file.
    bool open(const FileLock& lock);
    // Step 3 as blocks fill; false once any write has failed.
    bool write(std::string_view bytes);
    // Step 4 ahead of commit: every byte written so far is in the temporary file, for a look at
    // it (temporaryPath) before it takes the target's place; false when the write fails.
    bool flush();
    // The temporary file while it is open; "" otherwise.
    const std::string& temporaryPath() const { return temporary_; }
    // Steps 4 to 8; false when any step failed (or an earlier write did).
    bool commit();
    // Removes the temporary file and leaves the target as it is.
    void discard();
    bool failed() const { return failed_; }
    // Why it failed (lastWriteError's sentence); "" while nothing has.
    const std::string& error() const { return error_; }

private:
    // Before either open: no temporary file, no failure, no locked file.
    void startAfresh();
    // Opens the folder the target lies in, reached from `within`; false (the write failed)
    // when it cannot be.
    bool openFolder(const std::string& requested, const std::string& within);
    // Steps 1 and 2 in the open folder.
    bool createTemporary(TemporaryName name);
    bool writeOut(std::string_view bytes);
    // Step 6 of a write of a locked file: the new file in its place only when what it displaces
    // is the locked file.
    bool replaceLockedFile();
    bool isLockedFile(const std::string& name) const;
    // The temporary file in the folder is still the one open here.
    bool temporaryIsOurs() const;
    // Closes the temporary file and the folder.
    void closeDescriptor();
    // Marks the write failed for `why`, or for the system error of the step that just failed.
    void fail(std::string why);
    void failStep();

    // The target's path (for messages), and the folder that holds it, open, with the names in
    // it of the target and of the temporary file.
    std::string target_;
    std::string temporary_;
    int folderFd_ = -1;
    std::string targetName_;
    std::string temporaryName_;
    std::string pending_;
    std::string error_;
    int fd_ = -1;
    bool failed_ = false;
    // The file a writers' lock holds (open(const FileLock&)), by device and inode.
    bool locked_ = false;
    dev_t lockedDevice_ = 0;
    ino_t lockedInode_ = 0;
    // Step 6 found something other than the locked file at the target.
    bool lockedFileGone_ = false;
};

// Which file a confined removal takes (ConfinedRemoval::remove).
enum class RemovedFile {
    Any,         // a regular file, or a link (the link itself, never what it leads to)
    RegularOnly, // a regular file
    EmptyOnly    // a regular file that holds no byte
};

// Removing a file the way a confined write reaches it (AtomicFile::open's `within`): only a file
// a write confined to `within` may replace, and only in its folder as that write opens it. The
// way down and the file are looked at as the write looks at them (replacementRefusal); then the
// file's folder is opened once, reached from the confining folder one real folder at a time
// without following a link, and the file is removed by its name in that open folder (unlinkat).
// A link put on the way, or a folder swapped for one, after the look or after the opening, takes
// the removal nowhere else: what is removed was in the open folder, and a folder is never
// removed.
class ConfinedRemoval {
public:
    ConfinedRemoval() = default;
    ~ConfinedRemoval();
    ConfinedRemoval(const ConfinedRemoval&) = delete;
    ConfinedRemoval& operator=(const ConfinedRemoval&) = delete;

    // Looks at the way to `file` and at the file, and opens its folder; false when the removal
    // is refused or the folder cannot be opened.
    bool open(const std::string& file, const std::string& within);
    // Removes the file from the open folder when it is what `which` says, and closes the
    // folder; true when the file was removed.
    bool remove(RemovedFile which = RemovedFile::Any);

private:
    void close();

    int folderFd_ = -1;
    std::string name_;
};

// Opens and removes at once (ConfinedRemoval); true when the file was removed.
bool removeConfinedFile(const std::string& file, const std::string& within,
                        RemovedFile which = RemovedFile::Any);

// Test-only: the fault point of the sequence above. Every step of every replacement in this
// process is counted from 1; at step `step` the process stops with SIGKILL (Kill) or the step
// fails as its system call would, with an input/output error (Fail) or a full disk (Full). A
// step of 0 switches the fault off.
enum class WriteFault { Kill, Fail, Full };
void setWriteFaultForTesting(int step, WriteFault fault);
// Test-only: the steps this process's replacements have taken so far.
int writeStepsTakenForTesting();

} // namespace fw
