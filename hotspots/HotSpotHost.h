#pragma once

// The book window as the hot-spot code reaches it: the authoring windows' part (AuthoringHost:
// the page's overlays, its reading state, the outlines) and the media code's (MediaHost), and
// beside them the drawing controls and three requests: show the key terms, turn to a page, show
// the way back. The book window implements it; the hot-spot code never includes the book window.
// What the hot-spot code can do without the window (stopping media, the in-place web box, a
// question bank, copying a book file) it calls in media/, assessment/ and book/ directly.

#include "authoring/AuthoringHost.h"
#include "hotspots/DrawingControls.h"
#include "media/MediaHost.h"

namespace hotspots {

class HotSpotHost : public authoring::AuthoringHost, public media::MediaHost {
public:
    // Both parts name the window and its reading state: one member each (the media part's
    // reading state is the writable one).
    using authoring::AuthoringHost::window;
    using media::MediaHost::reading;

    // The hot spots, survey boxes, key-term lists, check and save buttons, the record table and
    // the page canvas are the page's overlays (overlays(), from the authoring part).

    // The in-place rectangle, the drag's picture well and the drawing timer.
    virtual const DrawingControls& drawing() const = 0;

    // Fills the key-term lists with the chapter's key terms and shows them.
    virtual void showKeyTerms() = 0;
    // Shows internal page `page` (Pages.CurPage := page, then Pages.LoadPage).
    virtual void turnToPage(int page) = 0;
    // Shows the way-back button, which returns to Pages.JumpBackPage.
    virtual void showWayBack() = 0;
};

} // namespace hotspots
