#include "support/TestFiles.h"

#include "framework/TestApplication.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>

ScratchFolder::ScratchFolder(const std::string& prefix) {
    static std::atomic<int> made{0};
    const std::string root = fw::TestApplication::scratchFolder();
    if (root.empty())
        throw std::logic_error("ScratchFolder needs the test application's scratch folder");
    path_ = std::filesystem::path(root) / (prefix + "-" + std::to_string(++made));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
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
