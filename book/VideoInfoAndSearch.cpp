// Pages.Read_VidInfo and Pages.ReadSearchFile: the video lengths and the book's search text.

#include "app/ModGlobal.h"
#include "book/BookDescription.h"
#include "book/BookFolders.h"
#include "book/ReaderText.h"
#include "framework/PasswordCipher.h"
#include "framework/Strings.h"
#include "framework/TextStreams.h"

namespace book {

void Read_VidInfo(BookReading& pages) {
    const auto folder = bookFolder();
    const auto lines =
        readLines(folder ? folder->child("vidinfo.dat") : std::nullopt, fw::Encoding::MacRoman);
    if (!lines)
        return;
    for (const auto& line : *lines) {
        pages.lbVidInfo.AddRow(fw::NthField(line, "|", 1));
        pages.lbVidInfo.setCell(pages.lbVidInfo.ListCount() - 1, 1, fw::NthField(line, "|", 2));
    }
}

namespace {

// Beside the enciphered description or project file; a plain description's book keeps it in the
// application folder, where the plain description lies.
std::optional<fw::FolderItem> searchIndexFile() {
    std::optional<fw::FolderItem> folder;
    if (ModGlobal::TPFFilePath)
        folder = ModGlobal::TPFFilePath->parent();
    if (!folder)
        folder = applicationFolder();
    return folder ? folder->child("search.ndx") : std::nullopt;
}

} // namespace

bool hasSearchIndex() {
    const auto file = searchIndexFile();
    return isFile(file) && file->length() > 0;
}

void ReadSearchFile() {
    const auto file = searchIndexFile();
    if (!isFile(file))
        return;
    std::string envelope;
    std::string text;
    if (fw::readTextFile(file->absolutePath(), fw::Encoding::UTF8, envelope)) {
        fw::CipherResult plain = fw::DecryptEnvelope(envelope, SearchIndexPassword);
        if (plain.ok)
            text = std::move(plain.data);
    }
    // Every line end becomes CR LF; the first line is not part of the book's text.
    text = normaliseLineEnds(text, "\r\n");
    const size_t firstEnd = text.find("\r\n");
    if (firstEnd != std::string::npos)
        text.erase(0, firstEnd + 2);
    ModGlobal::TXPSearchText = std::move(text);
}

} // namespace book
