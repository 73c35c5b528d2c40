#pragma once

// The authoring outlines: while authoring, every record of the hot-link list shows on the page as
// a coloured rectangle drawn on the page canvas (in-place boxes dark green, others yellow; the
// current record light green or red), except the answer records, whose answer fields show their
// text in red (current) or black instead. The outlines are one layer of the page canvas, drawn
// again as a whole (cleared once, then every row) after every change of page, scroll, list or
// drawing and by the refresh timer, so that none hides another and none thickens by being drawn
// again. The rubber band of a drag has a layer of its own above them.

#include "book/HotLinkRecords.h"
#include "hotspots/HotSpotHost.h"

#include "framework/graphics/Geometry.h"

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

// Draws the outline layer anew: cleared, then every row of the hot-link list; nothing outside
// authoring mode.
void ARefreshAllRectangles(HotSpotHost& page);
// One outline on the outline layer of the page canvas: the border in the colour,
// ModGlobal.HotSpotBorderWidth wide, over a faint fill; the rectangle in page-canvas pixels.
void ADrawPermRect(HotSpotHost& page, int left, int top, int width, int height, fw::Color colour);
// The rubber band of a drag, alone on its layer over the outlines (the previous band goes);
// cleared when the drag ends.
void drawRubberBand(HotSpotHost& page, int left, int top, int width, int height);
void clearRubberBand(HotSpotHost& page);

} // namespace hotspots
