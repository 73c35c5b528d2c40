// A page reference typed into the tool bar's page field, against two numberings: the sample
// book's, and one with no front matter or orientation pages.

#include "bookwindow/PageReference.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

FUZZ_TARGET(page_reference) {
    const bookwindow::PageNumbering numberings[] = {{6, 5, "1", 27}, {0, 0, "", 300}};
    for (const auto& numbering : numberings) {
        bookwindow::ResolvedReference resolved;
        fuzz::withBoundedAllocations(
            input.size(), [&] { resolved = bookwindow::resolvePageReference(input, numbering); });
        if (resolved.kind == bookwindow::ReferenceKind::Page)
            FUZZ_CHECK(resolved.page >= 1 && resolved.page <= numbering.lastPage);
        const int numeral = bookwindow::frontMatterNumeral(input);
        FUZZ_CHECK(numeral >= 0 && numeral <= 48);
        (void)bookwindow::isPlainNumber(input);
        (void)bookwindow::filterPageFieldKey(input, numbering.orientationPageStart, !input.empty());
    }
}
