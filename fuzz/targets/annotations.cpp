// The instructor's annotation file: BOOKTITLE sections, the syllabus link and page links. The
// first two bytes give the book's last page.

#include "book/Annotations.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

FUZZ_TARGET(annotations) {
    const std::int32_t lastPage = static_cast<std::int32_t>(
        fuzz::firstByte(input) * 8 + fuzz::firstByte(fuzz::afterFirstByte(input)) % 8);
    const std::string text(fuzz::afterFirstByte(fuzz::afterFirstByte(input)));
    std::vector<std::string> table;
    std::string syllabus;
    book::AnnotationState state{table, syllabus};
    bool read = false;
    fuzz::withBoundedAllocations(input.size(), [&] {
        read = book::applyAnnotationText(text, "Weather and Climate", 6, lastPage, state);
    });
    // The table ends at the last page with a link, which lies within the book.
    if (read)
        FUZZ_CHECK(table.size() <= static_cast<size_t>(lastPage) + 1);
    else
        FUZZ_CHECK(table.empty() && syllabus.empty());
}
