// The glossary "defs.dat": "|term|definition|pages" lines.

#include "book/KeyTerms.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

// Reads the input as the glossary, bounds its row count, then looks up the last row's own term.
FUZZ_TARGET(definitions) {
    fw::CellTable defs;
    book::TableCellsOf<fw::CellTable> cells(defs);
    fuzz::withBoundedAllocations(input.size(), [&] { book::readDefinitions(cells, input); });
    FUZZ_CHECK(defs.ListCount() >= 1);
    // Three bytes hold at most three line ends, so at most four rows.
    FUZZ_CHECK(static_cast<size_t>(defs.ListCount()) <= input.size() + 1);
    const int last = defs.ListCount() - 1;
    (void)book::definitionOf(cells, defs.Cell(last, 0));
}
