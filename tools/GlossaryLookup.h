#pragma once

// The glossary's rules, apart from its window: finding an entry from typed text, the page link
// an entry shows, and the address of the web search for a term.

#include "tools/BookWindowView.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// The first row, from row 0 on, whose term equals the text ignoring case (whole) or, for a
// non-empty text, begins with it ignoring case (a term shorter than the text never does). The
// text is used exactly as typed, blanks included. row -1: no row matches.
struct GlossaryMatch {
    int row = -1;
    bool whole = false;
};
GlossaryMatch lookUpGlossary(const std::vector<GlossaryEntry>& glossary, std::string_view text);

// The definition of a term: that of the first entry whose term equals it, ignoring case; "" when
// none does.
std::string definitionOf(const std::vector<GlossaryEntry>& glossary, std::string_view term);

// The page an entry's link leads to: the value of its first page reference (the number it
// begins with; 0 when it begins with none).
int firstPageReference(std::string_view pageRefs);

// Whether an entry shows a page link: page references are shown (the book's SHOWPAGEREFS), the
// entry has some, and the first lies on or before `lastPage` (printed body page).
bool showsPageLink(const GlossaryEntry& entry, bool showPageRefs, int lastPage);

// The link's text: "See page: " and the stored references, of which those after the first that
// lie past `lastContentPage` are left out. The kept fields are joined by ", " as stored (a
// blank stored after a comma stays, so "12, 45" shows "12,  45").
std::string pageLinkText(std::string_view pageRefs, int lastContentPage);

// The web search for a term: the address prefix followed by the term, its blanks made "_" and
// the whole percent-encoded as one query component. Nothing when the prefix is not an http or
// https address.
std::optional<std::string> glossarySearchAddress(std::string_view prefix, std::string_view term);

} // namespace tools
