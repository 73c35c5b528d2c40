// A chapter's key-term file: one term a line over three lists of 55.

#include "book/KeyTerms.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

// Spreads the input's terms over three lists, checks how they fill, then clicks each row of the
// first.
FUZZ_TARGET(chapter_key_terms) {
    fw::CellTable a, b, c;
    book::TableCellsOf<fw::CellTable> listA(a), listB(b), listC(c);
    fuzz::withBoundedAllocations(input.size(), [&] {
        book::readChapterKeyTerms({&listA, &listB, &listC}, input);
    });
    FUZZ_CHECK(a.ListCount() >= 1 && a.ListCount() <= 55 && b.ListCount() <= 55 &&
               c.ListCount() <= 55);
    // A list may hold rows only when the one before it is full: 56 rows must split as 55, 1 and 0.
    FUZZ_CHECK(b.ListCount() == 0 || a.ListCount() == 55);
    FUZZ_CHECK(c.ListCount() == 0 || b.ListCount() == 55);
    fw::CellTable defs;
    book::TableCellsOf<fw::CellTable> defCells(defs);
    for (int row = 0; row < a.ListCount(); ++row)
        (void)book::keyTermClicked(listA, row, defCells);
}
