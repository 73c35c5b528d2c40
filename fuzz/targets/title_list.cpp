// The title list "titles.dat": one book a line, Tab-separated fields.

#include "book/BookDescription.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

#include <algorithm>

FUZZ_TARGET(title_list) {
    fuzz::BookTables tables;
    fuzz::withBoundedAllocations(input.size(), [&] { book::readTitleList(tables.reading, input); });
    const auto lineEnds =
        std::count_if(input.begin(), input.end(), [](char c) { return c == '\r' || c == '\n'; });
    FUZZ_CHECK(tables.titles.ListCount() <= lineEnds + 1);
}
