// Pages.Read_VidInfo: the names and lengths of the book's videos.

#include "book/VideoInfo.h"

#include "book/BookFolders.h"
#include "book/ReaderText.h"
#include "framework/files/TextStreams.h"
#include "framework/text/Strings.h"

namespace book {

// Rows are appended and nothing is cleared, so a second call lists the videos twice.
void readVideoInfo(BookReading& pages, std::string_view bytes) {
    for (const auto& line : linesOf(std::string(bytes), fw::Encoding::MacRoman)) {
        pages.lbVidInfo.AddRow(fw::NthField(line, "|", 1));
        // The row just added is the last, so its index is the count less one; intro|95 fills its
        // cells with intro and 95.
        pages.lbVidInfo.setCell(pages.lbVidInfo.ListCount() - 1, 1, fw::NthField(line, "|", 2));
    }
}

void Read_VidInfo(BookReading& pages) {
    const auto folder = bookFolder();
    if (const auto bytes = fileBytes(folder ? folder->child("vidinfo.dat") : std::nullopt))
        readVideoInfo(pages, *bytes);
}

} // namespace book
