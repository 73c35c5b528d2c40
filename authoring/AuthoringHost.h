#pragma once

// The book window as the authoring windows (the hot-link list, the link editor) reach it: the
// overlays they lay over the page and the page canvas under them, its reading state (where the
// page image lies, the page shown and where its records are stored), the book's glossary, and
// what they ask of it: loading the page's records again, drawing the outlines now or soon,
// switching its navigation, reading the book description again. It hands out values and the
// overlay bundle the window built once, never a single control. The book window implements it.

#include "book/PageOverlays.h"
#include "book/ReadingState.h"
#include "tools/BookWindowView.h"

#include <vector>

namespace fw {
class Window;
} // namespace fw

namespace authoring {

class AuthoringHost {
public:
    virtual ~AuthoringHost() = default;

    // The book window itself (its cursor, its repaint).
    virtual fw::Window& window() = 0;
    // The window's reading state: LeftOffset and TopOffset (the page image's top-left corner in
    // the window while the page is not scrolled), CurPage, curPagename (the page's hot-link file
    // once its records are loaded), DeductCoverFromLastPage (-1 when the first page is a cover,
    // which the last page shown to the author leaves out), bulkHotLinkFile().
    virtual const book::ReadingState& reading() const = 0;
    // The page's overlay controls, gathered once when the window was built: the answer fields
    // of questions A, B and C (answerField), the survey boxes, the hot-spot texts, and the page
    // canvas they lie on (Page).
    virtual const book::PageOverlays& overlays() const = 0;
    // Every row of the book's glossary, in file order.
    virtual std::vector<tools::GlossaryEntry> glossary() const = 0;

    // Loads the page's records from their store again: its overlays, and in authoring mode the
    // hot-link list.
    virtual void reloadPageRecords() = 0;
    // Draws every record of the hot-link list on the page as an outline (authoring mode only).
    virtual void redrawOutlines() = 0;
    // Draws the outlines once, half a second from now (after the link editor has closed).
    virtual void redrawOutlinesSoon() = 0;
    // Enables or disables the page field and the navigation buttons.
    virtual void enableNavigation(bool enable) = 0;
    // Reads the whole book description again: every keyword applies to the window's settings
    // and menus once more.
    virtual void readBookDescriptionAgain() = 0;
};

} // namespace authoring
