#pragma once

// The limits of the book description's numbers, checked here and nowhere else. Every per-page
// structure and every page computed from a description row stays within them:
// - "LASTPAGE": 1 to kMaxLastPage pages; any other value gives the book no page count, and a
//   book without one does not open.
// - Pages of the book ("FMPAGES", "CHAP1_OFFSET", "LASTCONTENTPAGE", a numbered "OPENTOPAGE", the
//   orientation start and the chapter pages): 0 to the book's last page; a row whose page lies
//   outside is ignored, as a row of an unknown key is (a chapter outside the book keeps its
//   menu item without sub-items).
// - Pixel numbers (page crops, key-term list places, the smallest screen): what a window can
//   show, -fw::kMaxPixelExtent to fw::kMaxPixelExtent; a row outside is ignored, and the reading
//   says which such rows it ignored.

#include "framework/graphics/Geometry.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace book {

inline constexpr std::int32_t kMaxLastPage = 100000;

// The page count of a "LASTPAGE" cell; nothing when it is no whole number of 1 to kMaxLastPage
// pages (a fraction is dropped first: "12.9" is 12 pages).
std::optional<std::int32_t> lastPageInCell(std::string_view cell);

// Whether the book's last page (as the description gave it) is a usable page count.
bool usablePageCount(std::int64_t lastPage);

// The page in a cell when it lies within the book (0 to lastPage); nothing otherwise.
std::optional<std::int32_t> pageInCell(std::string_view cell, std::int32_t lastPage);

// The front-matter page that an opening page given as a roman numeral names: "i" to "xx" (any
// letter case) are front-matter pages 1 to 20; any other text is front-matter page 1.
std::int32_t frontMatterOpeningPage(std::string_view cell);

// The number of pixels in a cell when it lies within -fw::kMaxPixelExtent to
// fw::kMaxPixelExtent.
std::optional<std::int32_t> pixelsInCell(std::string_view cell);

} // namespace book
