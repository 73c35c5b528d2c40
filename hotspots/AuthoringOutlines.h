#pragma once

// The authoring outlines: while authoring, every record of the hot-link list shows on the page as
// a coloured rectangle drawn on the page canvas (in-place boxes dark green, others yellow; the
// current record light green or red), except the answer records, whose answer fields show their
// text in red (current) or black instead. The outlines vanish when the canvas repaints, so every
// change of page, scroll, list or drawing draws them again.

#include "book/HotLinkRecords.h"
#include "hotspots/HotSpotPage.h"

#include "framework/Geometry.h"

#include <optional>
#include <string_view>

namespace hotspots {

// What a list row shows: an answer field's text colour, or an outline's colour.
struct RowMark {
    std::optional<book::AnswerGroup> answer; // set: colour the answer field's text
    fw::Color colour;
};
RowMark rowMark(std::string_view kind, bool current);

// The outline colour of a rectangle being drawn.
inline constexpr fw::Color kRubberBand = fw::Color::rgb(255, 0, 0);

// Draws every row of the hot-link list; nothing outside authoring mode.
void ARefreshAllRectangles(HotSpotPage& page);
// One outline on the page canvas: the border in the colour, ModGlobal.HotSpotBorderWidth wide,
// over a faint fill, replacing whatever was drawn in the rectangle before; the rectangle in
// page-canvas pixels.
void ADrawPermRect(HotSpotPage& page, int left, int top, int width, int height, fw::Color colour);

} // namespace hotspots
