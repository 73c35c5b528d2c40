#pragma once

// What the book-file readers work on: the book window's hidden tables (the title list, the
// working table of book-file rows, the video information), which they fill, and the reading
// state of the book window, which the window copies in before a reading and takes back after it.
// The readers never call the window: what the window must change (its colour, its title) comes
// back as a result.

#include "book/TableCells.h"

#include <cstdint>
#include <optional>
#include <string>

namespace book {

struct BookReading {
    TableCells& lbTitles;
    TableCells& lbDat;
    TableCells& lbVidInfo;

    // The book window's reading state, in and out.
    std::string curPagename{};
    std::int32_t LastPage = 0;
    std::int32_t FMPages = 0;
    std::int32_t Chap1_Offset = 0;
    std::int32_t LastContentPage = 0;
    std::int32_t OrientationPageStart = 0;
    std::int32_t DeductCoverFromLastPage = 0;
    bool ShowTestButton = false;
    std::string ScorenetDataFolder{};
    std::string ScorenetSubmitFolder{};

    // Results for the window: the background colour the description gives (0xRRGGBB) and the
    // title once the book's settings are complete; nothing when the reading did not set them.
    std::optional<std::uint32_t> backColor{};
    std::optional<std::string> windowTitle{};
};

} // namespace book
