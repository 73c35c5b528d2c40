// The splash window's reader of the book's title fields: the title list, then the book
// description in its plain, enciphered or project form.

#include "app/ModGlobal.h"
#include "startup/SplashTitle.h"

#include "book/BookFolders.h"
#include "book/EncipheredDescription.h"
#include "book/TableCells.h"

#include "framework/files/FolderItem.h"
#include "framework/files/TextStreams.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"

namespace app {

namespace {

// The lines of a text file, each cut into fields; nothing when the file cannot be read.
std::vector<std::vector<std::string>>
readFieldLines(const fw::FolderItem& file, fw::Encoding encoding, std::string_view separator) {
    std::vector<std::vector<std::string>> rows;
    if (const auto lines = book::readLines(file, encoding)) {
        for (const std::string& line : *lines)
            rows.push_back(book::lineFields(line, separator));
    }
    return rows;
}

// The rows of the enciphered description or project file, cut at every line end as the book
// window cuts them; none when it cannot be read or deciphered.
std::vector<book::DescriptionRow> readEncipheredRows(const fw::FolderItem& file,
                                                     const std::string& password) {
    const auto text = book::readEncipheredFile(file, password);
    return text ? book::rowsAtEveryLineEnd(text->plain) : std::vector<book::DescriptionRow>();
}

} // namespace

void loadSplashTitleFields() {
    if (!ModGlobal::fMaster)
        return;
    const fw::FolderItem& master = *ModGlobal::fMaster;

    std::vector<std::vector<std::string>> titles;
    if (const auto list = master.child("titles.dat"))
        titles = readFieldLines(*list, fw::Encoding::UTF8OrMacRoman, "\t");
    // Blank lines after the last title are no titles.
    while (titles.size() > 1 && titles.back().size() == 1 && titles.back()[0].empty())
        titles.pop_back();
    if (titles.empty())
        return;
    ModGlobal::TitleFolder = titles[0][0];
    if (titles.size() > 1)
        fw::MsgBox("Multiple titles found", 0, "Title List");
    if (fw::EndsWithNoCase(ModGlobal::TitleFolder, ".tpf"))
        ModGlobal::UseTPFConfig = true;

    std::vector<book::DescriptionRow> rows;
    const auto plain = master.child(ModGlobal::TitleFolder + ".dat");
    if (plain && plain->exists()) {
        rows = readFieldLines(*plain, fw::Encoding::MacRoman, "|");
    } else if (ModGlobal::UseTPFConfig) {
        if (const auto project = master.child(ModGlobal::TitleFolder))
            rows = readEncipheredRows(*project, book::projectPassword(ModGlobal::TitleFolder));
    } else if (const auto enciphered = master.child(ModGlobal::TitleFolder + ".inx")) {
        rows = readEncipheredRows(*enciphered, book::descriptionPassword(ModGlobal::TitleFolder));
    }
    applySplashTitleRows(rows);
}

} // namespace app
