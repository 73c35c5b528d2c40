#pragma once

// Files for the tests: a fresh folder per test, and the bytes of a file.

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

// A fresh, empty folder of its own inside the test run's scratch folder
// (fw::TestApplication::scratchFolder()), removed with everything in it when it goes.
class ScratchFolder {
public:
    // The folder's name starts with `prefix`, for whoever looks at a left-over one.
    explicit ScratchFolder(const std::string& prefix = "scratch");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder's absolute path, without a trailing slash.
    std::string path() const { return path_.string(); }
    // The path of `name` (which may hold sub-folders) inside the folder.
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // Writes `bytes` to the file `name`, making the folders on its way; its path.
    std::string put(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

// While it lives, this process writes files of at most `bytes` (the soft file-size limit,
// RLIMIT_FSIZE, as `ulimit -f` sets it); the limit it had comes back when it goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    std::uint64_t previous_;
};

// The whole content of a file, byte for byte; empty when it cannot be read.
std::string readFileBytes(const std::filesystem::path& path);

// Every file and link below the folder (links not followed), by its path relative to the folder,
// with its bytes ("<link>" for a link): what a test compares before and after.
std::map<std::string, std::string> filesBelow(const std::filesystem::path& folder);
// The names whose bytes differ between two such lists, or that only one of them has, one a line;
// "" when they are the same (a short failure message where the bytes are many).
std::string changedFiles(const std::map<std::string, std::string>& before,
                         const std::map<std::string, std::string>& after);

// A mono 16-bit PCM WAV file holding a quiet 440 Hz tone of that length: a sound every media
// engine plays (under any extension, as the players look at the bytes).
std::string wavToneBytes(int milliseconds, int rate = 8000);

// A case's label as a GoogleTest name: every character but a letter or digit becomes "_".
inline std::string testNameOf(std::string label) {
    for (char& ch : label)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return label;
}
