#pragma once

// Stand-ins for the book window as the lower folders reach it, each recording what it is asked,
// in order ("poll off", "stop media", "poll on"), with a real book::ReadingState the test sets.

#include "assessment/QuestionHost.h"
#include "authoring/AuthoringHost.h"
#include "book/ReadingState.h"
#include "framework/ui/Window.h"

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
// list the page or read the book again.
class RecordingAuthoringHost : public authoring::AuthoringHost {
public:
    RecordingAuthoringHost(fw::Window& window, const book::PageOverlays& overlays)
        : window_(window), overlays_(overlays) {}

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

} // namespace overlaytest
