#pragma once

// Stand-ins for the book window as the lower folders reach it, each recording what it is asked,
// in order ("poll off", "stop media", "poll on"), with a real book::ReadingState the test sets.

#include "assessment/QuestionHost.h"
#include "authoring/AuthoringHost.h"
#include "book/ReadingState.h"
#include "framework/ui/Window.h"
#include "hotspots/HotSpotHost.h"
#include "media/MediaHost.h"
#include "support/OverlayWindow.h"

#include <functional>
#include <string>
#include <vector>

namespace overlaytest {

// The book window as the in-page questions reach it: `window` gives the pointer; `open` false
// stands for a book window that has closed.
class RecordingQuestionHost : public assessment::QuestionHost {
public:
    explicit RecordingQuestionHost(fw::Window& window) : window_(window) {}

    book::ReadingState state;
    std::vector<std::string> asked;
    bool open = true;
    bool polling = true; // as the last request left keyboard polling

    fw::Window& window() override { return window_; }
    bool questionPageOpen() const override { return open; }
    const book::ReadingState& reading() const override { return state; }
    void setPollTimerEnabled(bool enabled) override {
        polling = enabled;
        asked.push_back(enabled ? "poll on" : "poll off");
    }
    void StopSoundVideo() override { asked.push_back("stop media"); }

private:
    fw::Window& window_;
};

// ---- The authoring windows' host ------------------------------------------------------------

// The book window as the authoring windows reach it: `window` with its `overlays` (the page canvas
// among them), the glossary the test sets, and every request recorded: "reload records",
// "outlines", "outlines soon", "navigation off" / "navigation on", "read description".
// `onReload` and `onReadDescription` (when set) run on those requests, as the book window would
// list the page or read the book again. `Host` is the interface the stand-in implements: the
// authoring host, or one that includes it (the hot-spot host below).
template <class Host> class RecordingAuthoringSlots : public Host {
public:
    RecordingAuthoringSlots(fw::Window& window, const book::PageOverlays& overlays)
        : window_(window), overlays_(overlays) {}
    explicit RecordingAuthoringSlots(OverlayWindow& window)
        : RecordingAuthoringSlots(window, window.overlays()) {}

    book::ReadingState state;
    std::vector<tools::GlossaryEntry> entries;
    std::vector<std::string> asked;
    std::function<void()> onReload;
    std::function<void()> onReadDescription;

    fw::Window& window() override { return window_; }
    const book::ReadingState& reading() const override { return state; }
    const book::PageOverlays& overlays() const override { return overlays_; }
    std::vector<tools::GlossaryEntry> glossary() const override { return entries; }
    void reloadPageRecords() override {
        asked.push_back("reload records");
        if (onReload)
            onReload();
    }
    void redrawOutlines() override { asked.push_back("outlines"); }
    void redrawOutlinesSoon() override { asked.push_back("outlines soon"); }
    void enableNavigation(bool enable) override {
        asked.push_back(enable ? "navigation on" : "navigation off");
    }
    void readBookDescriptionAgain() override {
        asked.push_back("read description");
        if (onReadDescription)
            onReadDescription();
    }
    // Forgets what was asked so far.
    void clear() { asked.clear(); }

private:
    fw::Window& window_;
    const book::PageOverlays& overlays_;
};

using RecordingAuthoringHost = RecordingAuthoringSlots<authoring::AuthoringHost>;

// ---- The media code's host ------------------------------------------------------------------

// The media slots of a recording host over the bare window, added to `Base`, which gives the
// window, the reading state and the requests asked: the media controls are the bare window's;
// `view` is where the page lies (a page canvas at 0, 0, no tool bar, scrolled to 0 unless the
// test says otherwise); "focus page", "scroll to N" and "record rows" are recorded, the rows kept
// in `recordRows` and the scroll value in `view`, whose page canvas moves up by as much as the
// scroll value grows (and down as it shrinks), as the book window's does.
template <class Base> class RecordingMediaSlots : public Base {
public:
    explicit RecordingMediaSlots(OverlayWindow& window) : Base(window), mediaWindow_(window) {}

    media::PageView view{fw::Rect{0, 0, 800, 1000}, 0, 0, 0};
    std::vector<std::vector<std::string>> recordRows;
    // The book window as the windows opened over it see it: none unless a test gives one.
    tools::BookWindowView* bookView = nullptr;

    using Base::reading;
    book::ReadingState& reading() override { return this->state; }
    const media::MediaControls& mediaControls() const override {
        return mediaWindow_.mediaControls();
    }
    media::PageView pageView() const override { return view; }
    tools::BookWindowView* bookWindowView() override { return bookView; }
    void focusPage() override { this->asked.push_back("focus page"); }
    void setScrollValue(int value) override {
        if (view.page)
            view.page->top -= value - view.scrollValue.value_or(0);
        view.scrollValue = value;
        this->asked.push_back("scroll to " + std::to_string(value));
    }
    void setRecordRows(const std::vector<std::vector<std::string>>& rows) override {
        recordRows = rows;
        this->asked.push_back("record rows");
    }

private:
    OverlayWindow& mediaWindow_;
};

// What the media code's stand-in starts from: the window, the reading state, the requests.
class RecordingMediaBase : public media::MediaHost {
public:
    explicit RecordingMediaBase(OverlayWindow& window) : window_(window) {}

    book::ReadingState state;
    std::vector<std::string> asked;

    fw::Window& window() override { return window_; }
    const book::ReadingState& reading() const override { return state; }

private:
    OverlayWindow& window_;
};

// The book window as the media code reaches it.
using RecordingMediaHost = RecordingMediaSlots<RecordingMediaBase>;

// ---- The hot-spot code's host -------------------------------------------------------------

// The book window as the hot-spot code reaches it, over the bare OverlayWindow: the authoring
// and media parts as above, and the window's drawing controls. Its own requests are recorded
// with theirs: "turn to <page>" (which also sets CurPage, as the book window does before it loads
// the page), "way back", "key terms".
class RecordingHotSpotHost
    : public RecordingMediaSlots<RecordingAuthoringSlots<hotspots::HotSpotHost>> {
public:
    explicit RecordingHotSpotHost(OverlayWindow& window)
        : RecordingMediaSlots(window), window_(window) {}

    const hotspots::DrawingControls& drawing() const override { return window_.drawing(); }
    void showKeyTerms() override { asked.push_back("key terms"); }
    void turnToPage(int page) override {
        state.CurPage = page;
        asked.push_back("turn to " + std::to_string(page));
    }
    void showWayBack() override { asked.push_back("way back"); }

private:
    OverlayWindow& window_;
};

} // namespace overlaytest
