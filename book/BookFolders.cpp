/*
 * Locates the application and book folders and turns a file into bytes or lines. readLines chains
 * the steps: isFile screens the item, fileBytes loads it whole, linesOf wraps the bytes in a
 * stream, and readAllLines splits them. A missing or unreadable file leaves the chain as nullopt
 * before any line is made.
 */
#include "book/BookFolders.h"

#include "app/ModGlobal.h"
#include "framework/files/StandardFolders.h"
#include "framework/files/TextStreams.h"

#include <filesystem>

namespace book {

fw::FolderItem applicationFolder() {
    return ModGlobal::fMaster ? *ModGlobal::fMaster : fw::applicationFolder();
}

// Worked out anew on each call, so a change of TitleFolder or fMaster takes effect at once.
std::optional<fw::FolderItem> bookFolder() {
    return applicationFolder().child(ModGlobal::TitleFolder);
}

bool isFile(const std::optional<fw::FolderItem>& item) {
    // With an error code passed in, a failed lookup gives false instead of throwing.
    std::error_code error;
    return item && std::filesystem::is_regular_file(item->absolutePath(), error);
}

std::optional<std::string> fileBytes(const std::optional<fw::FolderItem>& file) {
    std::string bytes;
    if (!isFile(file) || !fw::readTextFile(file->absolutePath(), fw::Encoding::None, bytes))
        return std::nullopt;
    return bytes;
}

std::vector<std::string> linesOf(std::string bytes, fw::Encoding encoding) {
    auto stream = fw::TextInputStream::fromBytes(std::move(bytes));
    // Must come before readAllLines, which takes the stream's encoding as it finds it.
    stream->setEncoding(encoding);
    return readAllLines(*stream);
}

std::vector<std::string> readAllLines(fw::TextInputStream& stream) {
    std::vector<std::string> lines;
    do {
        lines.push_back(stream.readLine());
    } while (!stream.eof());
    stream.close();
    return lines;
}

std::optional<std::vector<std::string>> readLines(const std::optional<fw::FolderItem>& file,
                                                  fw::Encoding encoding) {
    auto bytes = fileBytes(file);
    if (!bytes)
        return std::nullopt;
    return linesOf(std::move(*bytes), encoding);
}

} // namespace book
