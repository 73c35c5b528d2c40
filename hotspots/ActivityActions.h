#pragma once

// The hot-spot actions that run activities: a Flash movie in the activity window, a packaged
// media file or a lab handed to an outside player of the book folder, and a show in a box over
// the page. Each starts where the click's guards hand over (media stopped, the hot spot
// disabled, the wait cursor) and returns to the click's common exit.
//
// Outside players ("MacXVidrel" for packages and in-place shows, "MacTrelvo" for labs) run only
// from a book on disk, as the book ships them, started with an argument list; a web-hosted book,
// or a book folder without the player, gets a message naming it, and nothing is handed over.

#include "hotspots/HotSpotHost.h"

#include <string>

class StaticTextTag;

namespace hotspots {

// KVS, SWF: the movie is the Tag with "swf" for its last three letters. When it lies in the book
// folder (fetched first for a web-hosted book) it plays in the activity window; otherwise a
// web-hosted book fetches the package (the whole Tag) and the assets it names, and the Tag is
// handed to "MacXVidrel" (on the clipboard, the clip timer on, the player started with the Tag as
// its argument).
void runMediaPackage(HotSpotHost& page, StaticTextTag& spot, const std::string& tag);

// LAB: when the lab file (the whole Tag) lies in the book folder, the Tag is handed to
// "MacTrelvo" as a package is. Nothing is fetched.
void runLab(HotSpotHost& page, StaticTextTag& spot, const std::string& tag);

// IPS: the whole Tag names an in-place box file. The show (its sixth field, ending "swf") plays
// over the page in the in-place viewer when the book folder has it (fetched first for a web-hosted
// book); otherwise the show's package goes to "MacXVidrel" with the box's place on the screen.
// A box file that names no show or gives its box no size is reported as damaged, with why.
void runInPlaceShow(HotSpotHost& page, StaticTextTag& spot, const std::string& tag);

} // namespace hotspots
