/*
 * Works on glossary entries and plain strings, without touching a window or shared state. A row
 * found by lookUpGlossary picks the entry whose page references the link functions then test,
 * format and turn into a page number. The search address is built from a term alone.
 */
#include "tools/GlossaryLookup.h"

#include "book/KeyTerms.h"
#include "book/ReaderText.h"
#include "framework/plugins/UrlEncoding.h"
#include "framework/text/Strings.h"

namespace tools {

GlossaryMatch lookUpGlossary(const std::vector<GlossaryEntry>& glossary, std::string_view text) {
    for (int row = 0; row < static_cast<int>(glossary.size()); ++row) {
        const std::string& term = glossary[static_cast<size_t>(row)].term;
        if (fw::EqualsNoCase(term, text))
            return {row, true};
        // The scan stops at the first hit of either sort, so an earlier term that merely begins
        // with the text beats a later exact one: with "Cells" before "Cell", the text "cell" gives
        // row 0, not whole. Empty text is barred because every term begins with it.
        if (!text.empty() && fw::StartsWithNoCase(term, text))
            return {row, false};
    }
    return {};
}

std::string definitionOf(const std::vector<GlossaryEntry>& glossary, std::string_view term) {
    const int row = book::rowOfTerm(
        static_cast<int>(glossary.size()),
        [&glossary](int r) -> std::string_view { return glossary[static_cast<size_t>(r)].term; },
        term);
    return row < 0 ? std::string() : glossary[static_cast<size_t>(row)].definition;
}

int firstPageReference(std::string_view pageRefs) {
    return book::numberInCell(pageRefs);
}

bool showsPageLink(const GlossaryEntry& entry, bool showPageRefs, int lastPage) {
    return showPageRefs && !entry.pageRefs.empty() && fw::Val(entry.pageRefs) <= double(lastPage);
}

std::string pageLinkText(std::string_view pageRefs, int lastContentPage) {
    const std::vector<std::string> fields = fw::Split(pageRefs, ",");
    std::string text = "See page: " + (fields.empty() ? std::string() : fields.front());
    // "12,45,300" with lastContentPage 100 gives "See page: 12, 45". The first field is kept
    // untested, since showsPageLink is what judges it.
    for (size_t i = 1; i < fields.size(); ++i)
        if (fw::Val(fields[i]) <= double(lastContentPage))
            text += ", " + fields[i];
    return text;
}

std::optional<std::string> glossarySearchAddress(std::string_view prefix, std::string_view term) {
    if (!book::isWebAddress(prefix))
        return std::nullopt;
    std::string blanksMade(term);
    // Done before the encoding, which would otherwise turn the blanks into escapes: "cell wall"
    // goes in as "cell_wall".
    for (char& c : blanksMade)
        if (c == ' ')
            c = '_';
    return std::string(prefix) + fw::EncodeURLComponent(blanksMade);
}

} // namespace tools
