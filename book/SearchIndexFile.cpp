// Pages.ReadSearchFile: the book's search text, deciphered from its search index.

#include "book/SearchIndexFile.h"

#include "app/ModGlobal.h"
#include "book/BookFolders.h"
#include "book/ReaderText.h"
#include "framework/plugins/PasswordCipher.h"

namespace book {

std::string searchTextOf(std::string_view plainText) {
    // The first line is not part of the book's text; every line end of the rest becomes CR LF.
    LineEndFinder lineEnds(plainText);
    const size_t firstEnd = lineEnds.next(0);
    if (firstEnd != std::string_view::npos)
        plainText.remove_prefix(firstEnd + lineEnds.lengthAt(firstEnd));
    return normaliseLineEnds(plainText, "\r\n");
}

std::optional<std::string> searchIndexText(std::string_view bytes) {
    const fw::CipherResult plain = fw::DecryptEnvelope(bytes, SearchIndexPassword);
    if (!plain.ok)
        return std::nullopt;
    return searchTextOf(plain.data);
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

bool ReadSearchFile() {
    const auto file = searchIndexFile();
    if (!isFile(file))
        return true;
    const auto bytes = fileBytes(file);
    const auto text = bytes ? searchIndexText(*bytes) : std::nullopt;
    ModGlobal::TXPSearchText = text.value_or("");
    return text.has_value();
}

} // namespace book
