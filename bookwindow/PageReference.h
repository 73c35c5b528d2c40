#pragma once

// The page references a reader types into the tool bar's page field, and the field's keystroke
// filter. References are resolved against the book's numbering (book::PageNumbering): internal
// pages run 1..LastPage; printed body page n is internal page n + FMPages; front-matter pages are
// named by the lower-case numerals "i".."xlviii"; orientation pages by "O" or "O-" and a number
// counted from OrientationPageStart.

#include "book/PageNumbering.h"

#include <string_view>

namespace bookwindow {

enum class ReferenceKind {
    Empty,       // nothing typed
    RefusedSign, // begins with "-", "+", "*" or "/": refused with a beep
    NoPage,      // names no page (or a page below 1): nothing is loaded
    Page,        // `page` is the internal page to show, within 1..LastPage
};

struct ResolvedReference {
    ReferenceKind kind = ReferenceKind::Empty;
    int page = 0;
};

// The internal page a typed reference names. `chapter1Tag` is the Tag of Contents item 1, the
// printed first page of chapter 1: an orientation reference stays below it.
ResolvedReference resolvePageReference(std::string_view typed, const book::PageNumbering& numbering,
                                       std::string_view chapter1Tag);

// The value 1..48 of a standard lower-case front-matter numeral ("i".."xlviii"); 0 otherwise.
int frontMatterNumeral(std::string_view text);

// True when the text is a whole number as the reader writes one: digits only, no leading zero
// (except "0" itself).
bool isPlainNumber(std::string_view text);

// What the page field does with one typed key.
enum class PageFieldKey {
    RefuseKeepFocus, // "O" in a book without orientation pages: refused, focus code untouched
    Refuse,          // refused (focus code becomes 99)
    GoToPage,        // Return or Enter with text in the field: go to the page, key consumed
    Accept,          // the field takes it (focus code becomes 99)
};

// The page field's filter for one key, given whether the field holds text now.
PageFieldKey filterPageFieldKey(std::string_view key, int orientationPageStart, bool fieldHasText);

// Characters of the page field's text; enough for every front-matter numeral ("xxxviii").
inline constexpr int kPageFieldLimit = 7;

} // namespace bookwindow
