// The video information "vidinfo.dat": "name|length" lines.

#include "book/VideoInfo.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

// Reads the input into fresh tables, then bounds the row count from both sides.
FUZZ_TARGET(video_info) {
    fuzz::BookTables tables;
    fuzz::withBoundedAllocations(input.size(), [&] { book::readVideoInfo(tables.reading, input); });
    FUZZ_CHECK(tables.vidInfo.ListCount() >= 1);
    // With the check above, an empty input must leave exactly one row.
    FUZZ_CHECK(static_cast<size_t>(tables.vidInfo.ListCount()) <= input.size() + 1);
}
