#pragma once

// Where an in-place web box goes over the page (Pages.DisplayIPW): a frame at the box (page-image
// pixels times the display scale, from the page canvas's top-left), the viewer inside it one
// scale unit in from its left, top and bottom and 19 units short of its right edge. A frame whose
// top lies above the tool bar's bottom edge is parked off the page with its viewer.

#include "framework/Geometry.h"

#include <string_view>

namespace media {

struct InPlaceWebPlacement {
    fw::Rect frame;
    fw::Rect viewer;
    bool offPage = false; // both go to the parked top
};

// `box` in page-image pixels; sizes below 0 become 0.
InPlaceWebPlacement placeInPlaceWebBox(const fw::Rect& box, int fixRes, fw::Point pageOrigin,
                                       int buttonbarBottom);

// Whether a box's address may be loaded: a web address (http or https; one without a scheme is
// taken as http). A file or script address from a box file is never shown.
bool isWebBoxAddress(std::string_view address);

} // namespace media
