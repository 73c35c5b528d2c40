#pragma once

// Stand-ins for the book window as the lower folders reach it, each recording what it is asked,
// in order ("poll off", "stop media", "poll on"), with a real book::ReadingState the test sets.

#include "assessment/QuestionHost.h"
#include "authoring/AuthoringHost.h"
#include "book/ReadingState.h"
#include "book/TableCells.h"
#include "framework/ui/Window.h"
#include "hotspots/HotSpotHost.h"
#include "support/OverlayWindow.h"

#include "framework/controls/Canvas.h"
#include "framework/controls/ListBox.h"

#include <functional>
#include <optional>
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

// ---- The hot-spot code's host -------------------------------------------------------------

// The book window as the hot-spot code reaches it, over the bare OverlayWindow: the authoring
// part as above; the media part with the media controls the test sets (none unless it does),
// the page view read from the overlays' page canvas, the tool bar's bottom and height and the
// scroll value the test sets, the page focused and the record table filled as the book window
// does; the drawing controls of the window. Requests are recorded with the authoring ones:
// "turn to <page>" (which also sets CurPage, as the book window does before it loads the page),
// "way back", "key terms", "scroll to <value>".
class RecordingHotSpotHost : public RecordingAuthoringSlots<hotspots::HotSpotHost> {
public:
    explicit RecordingHotSpotHost(OverlayWindow& window)
        : RecordingAuthoringSlots(window, window.overlays()), window_(window) {}

    media::MediaControls media;
    int toolbarBottom = 0;
    int toolbarHeight = 0;
    std::optional<int> scrollValue;

    using RecordingAuthoringSlots::reading;
    book::ReadingState& reading() override { return state; }

    const media::MediaControls& mediaControls() const override { return media; }
    media::PageView pageView() const override {
        media::PageView view;
        if (const fw::Canvas* canvas = overlays().Page)
            view.page = canvas->bounds();
        view.toolbarBottom = toolbarBottom;
        view.toolbarHeight = toolbarHeight;
        view.scrollValue = scrollValue;
        return view;
    }
    void focusPage() override {
        if (fw::Canvas* canvas = overlays().Page)
            canvas->SetFocus();
    }
    void setScrollValue(int value) override {
        scrollValue = value;
        asked.push_back("scroll to " + std::to_string(value));
    }
    void setRecordRows(const std::vector<std::vector<std::string>>& rows) override {
        book::TableCellsOf<fw::ListBox> table(*overlays().lbDat);
        table.DeleteAllRows();
        for (const auto& fields : rows)
            book::appendFieldsRow(table, fields);
    }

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
