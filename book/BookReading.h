#pragma once

// What the book-file readers work on: the book window's hidden tables (the title list, the
// working table of book-file rows, the video information), which they fill, and the book
// window's reading state itself, whose fields they read and set in place (the file read, the
// pages, the test button, the results service's folders). The readers never call the window:
// what the window must change (its colour, its title) comes back as a result.

#include "book/ReadingState.h"
#include "book/TableCells.h"

#include <cstdint>
#include <optional>
#include <string>

namespace book {

struct BookReading {
    TableCells& lbTitles;
    TableCells& lbDat;
    TableCells& lbVidInfo;
    ReadingState& state;

    // Results for the window: the background colour the description gives (0xRRGGBB) and the
    // title once the book's settings are complete; nothing when the reading did not set them.
    std::optional<std::uint32_t> backColor{};
    std::optional<std::string> windowTitle{};
};

} // namespace book
