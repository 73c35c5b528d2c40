/*
 * Turns the text of description cells into numbers and tests each against the limits of its use; a
 * number outside them comes back as nothing, or as page 1 for a roman numeral.
 */
#include "book/DescriptionNumbers.h"

#include "book/ReaderText.h"
#include "framework/text/Strings.h"

namespace book {

std::optional<std::int32_t> lastPageInCell(std::string_view cell) {
    const std::int32_t pages = numberInCell(cell);
    if (!usablePageCount(pages))
        return std::nullopt;
    return pages;
}

// Takes 64 bits so that a wider count can be tested before it is narrowed; 0 and 100001 both fail.
bool usablePageCount(std::int64_t lastPage) {
    return lastPage >= 1 && lastPage <= kMaxLastPage;
}

std::optional<std::int32_t> pageInCell(std::string_view cell, std::int32_t lastPage) {
    const std::int32_t page = numberInCell(cell);
    if (page < 0 || page > lastPage)
        return std::nullopt;
    return page;
}

std::int32_t frontMatterOpeningPage(std::string_view cell) {
    const int roman = fw::RomanValue(cell);
    // A value of 21 is past the range and gives page 1, as 0 does.
    return roman >= 1 && roman <= 20 ? roman : 1;
}

std::optional<std::int32_t> pixelsInCell(std::string_view cell) {
    const std::int32_t pixels = numberInCell(cell);
    if (pixels < -fw::kMaxPixelExtent || pixels > fw::kMaxPixelExtent)
        return std::nullopt;
    return pixels;
}

} // namespace book
