// Pages.Read_VidInfo and Pages.ReadSearchFile: the video lengths and the book's search text.

#include "app/ModGlobal.h"
#include "book/BookDescription.h"
#include "book/ModGlobalFolders.h"
#include "book/ReaderText.h"
#include "framework/PasswordCipher.h"
#include "framework/SpecialFolders.h"
#include "framework/Strings.h"
#include "framework/TextStreams.h"

namespace book {

void Read_VidInfo(BookWindowView& pages) {
    const auto bookFolder = fw::applicationFolder().child(ModGlobal::TitleFolder);
    const auto file = bookFolder ? bookFolder->child("vidinfo.dat") : std::nullopt;
    if (!file || !file->exists() || file->isDirectory())
        return;
    auto stream = file->openAsTextFile();
    if (!stream)
        return;
    stream->setEncoding(fw::Encoding::MacRoman);
    do {
        const std::string line = stream->readLine();
        pages.lbVidInfo.AddRow(fw::NthField(line, "|", 1));
        pages.lbVidInfo.setCell(pages.lbVidInfo.ListCount() - 1, 1, fw::NthField(line, "|", 2));
    } while (!stream->eof());
    stream->close();
}

void ReadSearchFile(BookWindowView&) {
    // Beside the enciphered description or project file; a plain description's book keeps it in
    // the application folder, where the plain description lies.
    std::optional<fw::FolderItem> folder;
    if (ModGlobal::TPFFilePath)
        folder = ModGlobal::TPFFilePath->parent();
    if (!folder)
        folder = fw::applicationFolder();
    const auto file = folder->child("search.ndx");
    if (!file || !file->exists() || file->isDirectory())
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
