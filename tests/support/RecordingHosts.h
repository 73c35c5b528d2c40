#pragma once

// Stand-ins for the book window as the lower folders reach it, each recording what it is asked,
// in order ("poll off", "stop media", "poll on"), with a real book::ReadingState the test sets.

#include "assessment/QuestionHost.h"
#include "book/ReadingState.h"
#include "framework/ui/Window.h"
#include "media/MediaHost.h"
#include "support/OverlayWindow.h"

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

// ---- The media code's host ------------------------------------------------------------------

// The book window as the media code reaches it: the media controls are the bare window's; `view`
// is where the page lies (a page canvas at 0, 0, no tool bar, scrolled to 0 unless the test says
// otherwise); "focus page", "scroll to N" and "record rows" are recorded, the rows kept in
// `recordRows` and the scroll value in `view`.
class RecordingMediaHost : public media::MediaHost {
public:
    explicit RecordingMediaHost(OverlayWindow& window) : window_(window) {}

    book::ReadingState state;
    std::vector<std::string> asked;
    media::PageView view{fw::Rect{0, 0, 800, 1000}, 0, 0, 0};
    std::vector<std::vector<std::string>> recordRows;

    fw::Window& window() override { return window_; }
    book::ReadingState& reading() override { return state; }
    const book::ReadingState& reading() const override { return state; }
    const media::MediaControls& mediaControls() const override { return window_.mediaControls(); }
    media::PageView pageView() const override { return view; }
    void focusPage() override { asked.push_back("focus page"); }
    void setScrollValue(int value) override {
        view.scrollValue = value;
        asked.push_back("scroll to " + std::to_string(value));
    }
    void setRecordRows(const std::vector<std::vector<std::string>>& rows) override {
        recordRows = rows;
        asked.push_back("record rows");
    }

private:
    OverlayWindow& window_;
};

} // namespace overlaytest
