// The page references a reader types into the page field, and the field's keystroke filter.
#include "app/ModGlobal.h"
#include "bookwindow/PageReference.h"

#include <gtest/gtest.h>

using book::PageNumbering;
using bookwindow::PageFieldKey;
using bookwindow::ReferenceKind;
using bookwindow::resolvePageReference;

// Each row is resolved against the same book, so a changed expectation points to the parsing of
// that form and not to the numbering.
TEST(PageReference, ResolvesEveryFormOfTheReference) {
    // 20 front-matter pages, orientation pages from 11, chapter 1 at printed page 1 (internal
    // 21), 300 pages.
    const PageNumbering book{20, 11, 300};
    struct Case {
        const char* typed;
        ReferenceKind kind;
        int page;
    };
    // A plain number adds the 20 front-matter pages: "12" gives 32, "0" gives 20, and "400" would
    // be 420 but stops at the last page, 300. An orientation number n of 1 or more gives 9 + n,
    // held between 11 and 20: "O-1" gives 11, "O-10" gives 19, "O-12" gives 20. A bare "O" is not
    // raised to 11 and gives 9. Roman numerals stop at 12 in this book. In "5-iv" and "5-O3" the
    // part before the hyphen does not change the page, while "5-12" names none.
    const Case cases[] = {
        {"", ReferenceKind::Empty, 0},         {"   ", ReferenceKind::Empty, 0},
        {"-3", ReferenceKind::RefusedSign, 0}, {"+3", ReferenceKind::RefusedSign, 0},
        {"*3", ReferenceKind::RefusedSign, 0}, {"/3", ReferenceKind::RefusedSign, 0},
        {"12", ReferenceKind::Page, 32},       {" 12 ", ReferenceKind::Page, 32},
        {"0", ReferenceKind::Page, 20},        {"400", ReferenceKind::Page, 300},
        {"9999999", ReferenceKind::Page, 300}, {"012", ReferenceKind::NoPage, 0},
        {"12.5x", ReferenceKind::NoPage, 0},   {"abc", ReferenceKind::NoPage, 0},
        {"iv", ReferenceKind::Page, 4},        {"IV", ReferenceKind::Page, 4},
        {"xv", ReferenceKind::Page, 12},       {"xxx", ReferenceKind::Page, 12},
        {"xlix", ReferenceKind::NoPage, 0},    {"O-1", ReferenceKind::Page, 11},
        {"O-2", ReferenceKind::Page, 11},      {"O1", ReferenceKind::Page, 11},
        {"O-3", ReferenceKind::Page, 12},      {"o3", ReferenceKind::Page, 12},
        {"O-10", ReferenceKind::Page, 19},     {"O-12", ReferenceKind::Page, 20},
        {"O-30", ReferenceKind::Page, 20},     {"O", ReferenceKind::Page, 9},
        {"5-iv", ReferenceKind::Page, 4},      {"5-O3", ReferenceKind::Page, 12},
        {"5-12", ReferenceKind::NoPage, 0},    {"0-O-12", ReferenceKind::Page, 12},
        {"3- ix", ReferenceKind::Page, 9},     {"3- O3", ReferenceKind::NoPage, 0},
    };
    for (const Case& c : cases) {
        const auto r = resolvePageReference(c.typed, book, "1");
        EXPECT_EQ(r.kind, c.kind) << '"' << c.typed << '"';
        // The page is compared just for rows that name one; the 0 in the other rows is a filler
        // and promises nothing about the result.
        if (c.kind == ReferenceKind::Page) {
            EXPECT_EQ(r.page, c.page) << '"' << c.typed << '"';
        }
    }
}

TEST(PageReference, FrontMatterIsCappedAndPagesStayInTheBook) {
    // Three front-matter pages and no orientation pages: "iv" shows page 3.
    const PageNumbering small{3, 0, 50};
    EXPECT_EQ(resolvePageReference("iv", small, "1").page, 3);
    // A book without front matter: "0" names no page; orientation references below 1 none.
    const PageNumbering plain{0, 0, 50};
    // With no front matter "0" works out as page 0, below the first page, so it is refused instead
    // of being raised to 1.
    EXPECT_EQ(resolvePageReference("0", plain, "1").kind, ReferenceKind::NoPage);
    EXPECT_EQ(resolvePageReference("O", plain, "1").kind, ReferenceKind::NoPage);
    // Every numeral up to "xlviii" names its page, within the front matter.
    const PageNumbering long_{60, 0, 200};
    EXPECT_EQ(resolvePageReference("xxxviii", long_, "1").page, 38);
    EXPECT_EQ(resolvePageReference("xlviii", long_, "1").page, 48);
    EXPECT_EQ(bookwindow::frontMatterNumeral("xxxix"), 39);
    // Zero is the answer for letters that do not form a proper numeral, so callers can tell "iiii"
    // from a real page.
    EXPECT_EQ(bookwindow::frontMatterNumeral("iiii"), 0);
    // A book with no pages at all shows nothing.
    EXPECT_EQ(resolvePageReference("3", PageNumbering{}, "").kind, ReferenceKind::NoPage);
}

TEST(PageReference, PageFieldFiltersKeys) {
    ModGlobal::resetToDefaults();
    struct Case {
        const char* key;
        int orientationStart;
        bool hasText;
        PageFieldKey expected;
    };
    // An "O" is refused while the book has no orientation start (0) and accepted once it has one
    // (5). Return and character 3 go to the page when the field has text, and pass as ordinary
    // keys when it is empty.
    const Case cases[] = {
        {"O", 0, false, PageFieldKey::RefuseKeepFocus},
        {"o", 0, true, PageFieldKey::RefuseKeepFocus},
        {"O", 5, false, PageFieldKey::Accept},
        {"\r", 0, true, PageFieldKey::GoToPage},
        {"\x03", 0, true, PageFieldKey::GoToPage},
        {"\r", 0, false, PageFieldKey::Accept},
        {".", 0, false, PageFieldKey::Refuse},
        {"*", 0, false, PageFieldKey::Refuse},
        {"+", 0, false, PageFieldKey::Refuse},
        {"|", 0, false, PageFieldKey::Refuse},
        {"-", 0, false, PageFieldKey::Accept},
        {"7", 0, false, PageFieldKey::Accept},
        {"x", 0, false, PageFieldKey::Accept},
        {" ", 0, false, PageFieldKey::Accept},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bookwindow::filterPageFieldKey(c.key, c.orientationStart, c.hasText), c.expected)
            << "key " << int(c.key[0]);
    // The field must hold "xxxviii", at seven letters the longest numeral up to 48.
    EXPECT_GE(bookwindow::kPageFieldLimit, int(std::string("xxxviii").size()));
}
