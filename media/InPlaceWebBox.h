#pragma once

// The in-place web box (Pages.DisplayIPW): a web page shown in a framed box laid over the page
// at the place its box file gives, watched for the result its activity leaves on the clipboard.
//
// Where it goes: a frame at the box (page-image pixels times the display scale, from the page
// canvas's top-left), the viewer inside it one scale unit in from its left, top and bottom and
// 19 units short of its right edge. A frame whose top lies above the tool bar's bottom edge is
// parked off the page with its viewer.

#include "media/MediaHost.h"

#include "framework/graphics/Geometry.h"

#include <string_view>

namespace fw {
class HTMLViewer;
}

namespace media {

struct InPlaceWebPlacement {
    fw::Rect frame;
    fw::Rect viewer;
    bool offPage = false; // both go to the parked top
};

// `box` in page-image pixels; sizes below 0 become 0.
InPlaceWebPlacement placeInPlaceWebBox(const fw::Rect& box, int fixRes, fw::Point pageOrigin,
                                       int buttonbarBottom);

// What a box's address is shown as: an http or https address as it is given; a name without a
// scheme that is a plain file name, from a book on this computer, as that file of the book
// folder (when it is there); anything else (another scheme, a path, a name of a web-hosted
// book's folder) is refused, the box saying so.
enum class WebBoxAddress { Web, BookFile, Refused };
WebBoxAddress webBoxAddressKind(std::string_view address, bool localBook);

// Readies the in-place viewer for a box's activity: silenced, an activity viewer (the activity
// reports its result on the clipboard), showing the book window's background colour until the
// activity's first frame.
void prepareInPlaceViewer(MediaHost& page, fw::HTMLViewer& viewer);

// Lays the in-place frame and viewer over the page (both parked when the frame lies above the
// tool bar), empties the clipboard and starts the in-place timer, then shows the frame: only a
// result the box's activity leaves from now on ends the watch.
void openInPlaceBox(MediaHost& page, const InPlaceWebPlacement& place);

// Opens the web box whose box file Pages.curPagename names: an in-place show or web box is on
// the page from now on (Pages.RunningIPSAnim), the working table takes the box file's rows and
// Pages.curPagename the box's address; the in-place viewer, silenced first and made an activity
// viewer, shows the address (or the refusal) and is placed with its frame over the page; the
// clipboard is emptied and the in-place timer started, so only a result the page leaves from now
// on ends the watch. A missing box file shows nothing and starts no watch; one whose box is
// larger than a window can show, or lies beyond any page, says so and opens nothing.
void DisplayIPW(MediaHost& page);

} // namespace media
