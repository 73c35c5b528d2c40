/*
 * Backs tests that touch the disk: numbered folders that vanish with their object, a temporary cap
 * on file size, snapshots of a folder tree, and a synthesized tone. A folder or cap takes effect
 * in its constructor and is undone in its destructor, so scope sets how long it lasts. Snapshots
 * read through readFileBytes into maps ordered by name, which a second function compares.
 */
#include "support/TestFiles.h"

#include "framework/core/TestApplication.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/resource.h>

ScratchFolder::ScratchFolder(const std::string& prefix) {
    static std::atomic<int> made{0};
    const std::string root = fw::TestApplication::scratchFolder();
    if (root.empty())
        throw std::logic_error("ScratchFolder needs the test application's scratch folder");
    // The counter is shared by all prefixes and atomic, so threads get different numbers; the
    // first folder made with the default prefix is "scratch-1".
    path_ = std::filesystem::path(root) / (prefix + "-" + std::to_string(++made));
    // Numbering restarts with each process, so a folder left by an earlier run may already have
    // this name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw std::runtime_error("no file-size limit to change");
    previous_ = limit.rlim_cur;
    // Only the soft limit moves; the hard limit stays, so the destructor can raise the soft one
    // again.
    limit.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw std::runtime_error("the file-size limit cannot be set");
}

FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = previous_;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

std::map<std::string, std::string> filesBelow(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string relative = entry.path().lexically_relative(folder).string();
        // Links are tested first because is_regular_file follows them and would read the target's
        // bytes.
        if (entry.is_symlink())
            files[relative] = "<link>";
        else if (entry.is_regular_file())
            files[relative] = readFileBytes(entry.path());
    }
    return files;
}

std::string changedFiles(const std::map<std::string, std::string>& before,
                         const std::map<std::string, std::string>& after) {
    std::string changed;
    for (const auto& [name, bytes] : before) {
        const auto now = after.find(name);
        if (now == after.end())
            changed += name + " (gone)\n";
        else if (now->second != bytes)
            changed += name + " (changed)\n";
    }
    // The first pass cannot see names found only in the later list.
    for (const auto& [name, bytes] : after)
        if (!before.contains(name))
            changed += name + " (new)\n";
    return changed;
}

std::string ScratchFolder::put(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path target = path_ / name;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return target.string();
}

std::string readFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string wavToneBytes(int milliseconds, int rate) {
    const std::uint32_t samples = static_cast<std::uint32_t>(rate) * milliseconds / 1000;
    std::string bytes;
    const auto little = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    bytes += "RIFF";
    // Counts what follows this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
    // header, then two bytes a sample. One second at 8000 Hz gives 16036.
    little(36 + samples * 2, 4);
    bytes += "WAVEfmt ";
    little(16, 4);
    little(1, 2); // PCM
    little(1, 2); // mono
    little(static_cast<std::uint32_t>(rate), 4);
    little(static_cast<std::uint32_t>(rate) * 2, 4);
    little(2, 2);
    little(16, 2);
    bytes += "data";
    little(samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Going through int16_t keeps negative samples defined, as converting a negative double
        // straight to unsigned is not.
        little(static_cast<std::uint16_t>(
                   static_cast<std::int16_t>(2000 * std::sin(2 * M_PI * 440 * t))),
               2);
    }
    return bytes;
}
