// A page's hot-link records as the page loader and the hot-link list read them: the lines of a
// page file or volume entry ("UTF-8 when valid, else MacRoman"), or a page's section of the bulk
// hot-link file; the first 30 lines are records, the rest kept as they stand.

#include "book/BookFolders.h"
#include "book/HotLinkRecords.h"
#include "book/HotLinkStore.h"
#include "framework/files/TextStreams.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

#include <algorithm>

namespace {

std::vector<std::string> linesOf(std::string_view bytes) {
    return book::linesOf(std::string(bytes), fw::Encoding::UTF8OrMacRoman);
}

} // namespace

FUZZ_TARGET(hot_link_records) {
    // The first byte chooses the place: a page's own text, or the bulk file's section of page 3.
    const bool bulk = fuzz::firstByte(input) % 2 == 1;
    const std::string_view text = fuzz::afterFirstByte(input);
    std::vector<std::string> lines;
    std::vector<book::StoredRecord> records;
    std::vector<std::string> kept;
    fuzz::withBoundedAllocations(input.size(), [&] {
        if (bulk) {
            auto stream = fw::TextInputStream::fromBytes(std::string(text));
            stream->setEncoding(fw::Encoding::UTF8);
            lines = book::bulkSection(*stream, "page3.dat");
        } else {
            lines = linesOf(text);
        }
        for (size_t i = 0; i < lines.size() && i < size_t{book::kMaxPageRecords}; ++i) {
            const book::RecordCells cells = book::recordCells(lines[i]);
            records.push_back({cells[0], cells[1], cells[2], cells[3], cells[4], cells[5]});
        }
        kept = book::linesPastCapacity(lines);
    });
    FUZZ_CHECK(records.size() <= size_t{book::kMaxPageRecords});
    FUZZ_CHECK(kept.size() + records.size() <= lines.size());

    // What the hot-link list stores reads back as the same records and the same kept lines.
    const std::string stored = book::hotLinkText(records, kept);
    const auto reread = linesOf(stored);
    size_t line = 0;
    for (const auto& record : records) {
        if (record[0].empty())
            continue;
        FUZZ_CHECK(line < reread.size());
        const book::RecordCells cells = book::recordCells(reread[line++]);
        FUZZ_CHECK(std::equal(record.begin(), record.end(), cells.begin()) && cells[6].empty());
    }
    for (const std::string& keptLine : kept) {
        FUZZ_CHECK(line < reread.size() && reread[line] == keptLine);
        ++line;
    }
}
