/*
 * Fills the definition table and the three key-term lists from their files, works out which
 * chapter's terms belong to a page, and resolves a click on a list row to its definition. Both
 * loaders pass the file's bytes to a reader that can also be called with bytes directly.
 * keyTermClicked cuts the term out of the row and finds its definition through definitionOf and
 * rowOfTerm, so it needs the definitions loaded first.
 */
#include "book/KeyTerms.h"

#include "book/BookFolders.h"
#include "framework/files/TextStreams.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"

#include <algorithm>

namespace book {

void loadDefinitions(TableCells& lbDefs, const std::optional<fw::FolderItem>& defsFile) {
    // Cleared here as well as in the reader, so that a file that gives no bytes leaves no old
    // definitions behind.
    lbDefs.DeleteAllRows();
    if (const auto bytes = fileBytes(defsFile))
        readDefinitions(lbDefs, *bytes);
}

void readDefinitions(TableCells& lbDefs, std::string_view bytes) {
    lbDefs.DeleteAllRows();
    for (const std::string& line : linesOf(std::string(bytes), fw::Encoding::MacRoman)) {
        lbDefs.setColumnCount(std::min(fw::CountFields(line, "\t"), kMaxRowFields));
        const std::vector<std::string> fields = lineFields(line, "|");
        // The first field is not stored. "x|atom|smallest part" puts "atom" in column 0, where
        // definitionOf searches, and "smallest part" in column 1, which it returns. A line without
        // a second field still gets a row, with an empty term.
        lbDefs.AddRow(fields.size() >= 2 ? fields[1] : std::string());
        const int row = lbDefs.ListCount() - 1;
        for (size_t n = 3; n <= std::min<size_t>(fields.size(), 4); ++n)
            lbDefs.setCell(row, static_cast<int>(n) - 2, fields[n - 1]);
    }
}

int keyTermChapter(const std::vector<ChapterItem>& items, int fmPages, int curPage,
                   int lastRealChapter) {
    // The bound keeps the index inside items; with no items it is -1 and the result is 0.
    const int last = std::min({lastRealChapter, kChapterItems, static_cast<int>(items.size()) - 1});
    int chapter = 0;
    for (int i = 1; i <= last; ++i) {
        const ChapterItem& item = items[static_cast<size_t>(i)];
        // The comparison is strict: with a tag of 20 and fmPages 10, page 30 does not reach the
        // chapter and page 31 does. The highest-numbered visible match wins, because later ones
        // overwrite it.
        if (item.visible && fw::Val(item.tag) + fmPages < curPage)
            chapter = i;
    }
    return chapter;
}

std::string keyTermFileName(int chapter) {
    // Pads to two digits: 9 gives "ch09terms.dat", 10 gives "ch10terms.dat".
    return (chapter <= 9 ? "ch0" : "ch") + fw::Str(chapter) + "terms.dat";
}

void loadChapterKeyTerms(const std::array<TableCells*, 3>& lists,
                         const std::optional<fw::FolderItem>& termsFile) {
    for (TableCells* list : lists)
        list->DeleteAllRows();
    if (const auto bytes = fileBytes(termsFile))
        readChapterKeyTerms(lists, *bytes);
}

void readChapterKeyTerms(const std::array<TableCells*, 3>& lists, std::string_view bytes) {
    for (TableCells* list : lists)
        list->DeleteAllRows();
    const std::vector<std::string> lines = linesOf(std::string(bytes), fw::Encoding::MacRoman);
    for (size_t j = 0; j < lines.size() && j < 165; ++j)
        lists[j / 55]->AddRow(lines[j]);
}

std::string keyTermOf(const std::string& line) {
    const auto comma = line.find(',');
    return comma == std::string::npos ? line : line.substr(0, comma);
}

int rowOfTerm(int rows, const std::function<std::string_view(int)>& termOf, std::string_view term) {
    // With duplicate terms the first row wins.
    for (int row = 0; row < rows; ++row)
        if (fw::EqualsNoCase(termOf(row), term))
            return row;
    return -1;
}

std::string definitionOf(const TableCells& lbDefs, const std::string& term) {
    const int row = rowOfTerm(
        lbDefs.ListCount(), [&lbDefs](int r) { return lbDefs.cellText(r, 0); }, term);
    return row < 0 ? std::string() : lbDefs.Cell(row, 1);
}

std::optional<KeyTermDefinition> keyTermClicked(const TableCells& list, int row,
                                                const TableCells& lbDefs) {
    if (row < 0 || row >= list.ListCount())
        return std::nullopt;
    const std::string term = keyTermOf(list.Cell(row, 0));
    // Trimmed only for this test; the lookup and the result use the term as it stands. A term
    // without a definition still gives a result, with empty text.
    if (fw::Trim(term).empty())
        return std::nullopt;
    return KeyTermDefinition{term, definitionOf(lbDefs, term)};
}

bool keyTermPressUnderBar(int listTop, int y, int buttonbarBottom) {
    // Adding listTop puts y on the same scale as the bar's bottom edge; a press exactly on that
    // edge is not under the bar.
    return listTop + y < buttonbarBottom;
}

} // namespace book
