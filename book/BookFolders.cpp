#include "book/BookFolders.h"

#include "app/ModGlobal.h"
#include "framework/StandardFolders.h"
#include "framework/TextStreams.h"

#include <filesystem>

namespace book {

fw::FolderItem applicationFolder() {
    return ModGlobal::fMaster ? *ModGlobal::fMaster : fw::applicationFolder();
}

std::optional<fw::FolderItem> bookFolder() {
    return applicationFolder().child(ModGlobal::TitleFolder);
}

bool isFile(const std::optional<fw::FolderItem>& item) {
    std::error_code error;
    return item && std::filesystem::is_regular_file(item->absolutePath(), error);
}

std::optional<std::vector<std::string>> readLines(const std::optional<fw::FolderItem>& file,
                                                  fw::Encoding encoding) {
    if (!isFile(file))
        return std::nullopt;
    auto stream = file->openAsTextFile();
    if (!stream)
        return std::nullopt;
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

} // namespace book
