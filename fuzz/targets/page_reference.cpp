// A page reference typed into the tool bar's page field, against two numberings: the sample
// book's, and one with no front matter or orientation pages.

#include "bookwindow/PageReference.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

FUZZ_TARGET(page_reference) {
    struct Book {
        book::PageNumbering numbering;
        const char* chapter1Tag;
    };
    const Book books[] = {{{6, 5, 27, 20}, "1"}, {{0, 0, 300, 300}, ""}};
    for (const Book& tested : books) {
        const book::PageNumbering& numbering = tested.numbering;
        bookwindow::ResolvedReference resolved;
        fuzz::withBoundedAllocations(input.size(), [&] {
            resolved = bookwindow::resolvePageReference(input, numbering, tested.chapter1Tag);
        });
        if (resolved.kind == bookwindow::ReferenceKind::Page)
            FUZZ_CHECK(resolved.page >= 1 && resolved.page <= numbering.LastPage);
        const int numeral = bookwindow::frontMatterNumeral(input);
        FUZZ_CHECK(numeral >= 0 && numeral <= 48);
        (void)bookwindow::isPlainNumber(input);
        (void)bookwindow::filterPageFieldKey(input, numbering.OrientationPageStart, !input.empty());
    }
}
