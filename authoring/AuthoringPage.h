#pragma once

// The book window as the authoring windows (the hot-link list, the link editor) reach it: the
// answer fields they lay over the page, the page canvas, its reading state (where the page image
// lies, the page shown and where its records are stored), the page's loading of its records, the
// outline drawing and its timer, its navigation and its reading of the book description, the
// book's glossary. The book window implements it.

#include "book/HotLinkRecords.h"
#include "book/PageOverlays.h"
#include "book/ReadingState.h"

namespace fw {
class Canvas;
class ListBox;
class Timer;
class Window;
} // namespace fw

namespace authoring {

class AuthoringPage {
public:
    virtual ~AuthoringPage() = default;

    // The book window itself (its cursor, its repaint).
    virtual fw::Window& window() = 0;
    // The window's reading state: LeftOffset and TopOffset (the page image's top-left corner in
    // the window while the page is not scrolled), CurPage, curPagename (the page's hot-link file
    // once its records are loaded), DeductCoverFromLastPage (-1 when the first page is a cover,
    // which the last page shown to the author leaves out), bulkHotLinkFile().
    virtual const book::ReadingState& reading() const = 0;
    // The page's overlay controls, gathered once when the window was built: the answer fields
    // of questions A, B and C (answerField), the survey boxes, the hot-spot texts.
    virtual const book::PageOverlays& overlays() const = 0;

    // The page canvas.
    virtual fw::Canvas* Page() const = 0;
    // The timer that redraws the outlines once, half a second after the link editor closes.
    virtual fw::Timer* tmrRefreshPages() const = 0;
    // The hidden glossary list, a row per definition: the term in column 0, then the definition
    // and its page references.
    virtual fw::ListBox* lbDefs() const = 0;

    // Loads the page's records from their store again: its overlays, and in authoring mode the
    // hot-link list.
    virtual void LoadPageHotSpots() = 0;

    // Draws every record of the hot-link list on the page as an outline (authoring mode only).
    virtual void ARefreshAllRectangles() = 0;

    // Enables or disables the page field and the navigation buttons (Pages.EnableNav).
    virtual void EnableNav(bool enable) = 0;
    // Reads the whole book description again (Pages.LoadDAT): every keyword applies to the
    // window's settings and menus once more.
    virtual void LoadDAT() = 0;
};

} // namespace authoring
