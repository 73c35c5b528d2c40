#pragma once

// The book window as the media code reaches it: the window itself, its reading state (the media
// flags, the page shown, the file worked on), the media controls it hands over once, where the
// page lies as values, the window as the windows placed over it see it, and three requests (focus
// the page, scroll it, fill the working table). The book window implements it; the media code
// never includes the book window.

#include "book/ReadingState.h"
#include "framework/graphics/Geometry.h"
#include "media/MediaControls.h"

#include <optional>
#include <string>
#include <vector>

namespace fw {
class Window;
} // namespace fw

namespace tools {
class BookWindowView;
}

namespace media {

// Where the page lies in the book window, read when asked.
struct PageView {
    // The page canvas's bounds (its top-left corner is the page's origin in the window); none
    // when the window has no page canvas.
    std::optional<fw::Rect> page;
    // The tool bar picture's bottom edge (where the page starts showing) and its height; 0 when
    // the window has no tool bar.
    int toolbarBottom = 0;
    int toolbarHeight = 0;
    // The page's scroll value; none when the window has no scroll bar.
    std::optional<int> scrollValue;

    // The page's origin: the page canvas's top-left corner (0, 0 without one).
    fw::Point pageOrigin() const { return page ? fw::Point{page->left, page->top} : fw::Point{}; }
};

class MediaHost {
public:
    virtual ~MediaHost() = default;

    // The book window itself (its cursor, whether it is closing).
    virtual fw::Window& window() = 0;
    // The book window as the windows opened over it (video, activity, definition, quiz) see it;
    // null once it has closed.
    virtual tools::BookWindowView* bookWindowView() = 0;
    // The window's reading state: HideMP (where media and overlays are parked off the page),
    // CurPage, curPagename, RunningIPSAnim, StopWebDownload, SWFNotFound, LocalFile, and the web
    // fetch's fields (webFetch()).
    virtual book::ReadingState& reading() = 0;
    virtual const book::ReadingState& reading() const = 0;

    // The media controls, gathered once when the window was built (all null before).
    virtual const MediaControls& mediaControls() const = 0;
    // Where the page lies now: the page canvas, the tool bar, the scroll value.
    virtual PageView pageView() const = 0;

    // The page canvas takes the keyboard focus.
    virtual void focusPage() = 0;
    // Sets the page's scroll value (which moves the page and its overlays as a reader's scroll
    // does).
    virtual void setScrollValue(int value) = 0;
    // Replaces the working table's rows (Pages.lbDat) with these, a row of fields each.
    virtual void setRecordRows(const std::vector<std::vector<std::string>>& rows) = 0;
};

} // namespace media
