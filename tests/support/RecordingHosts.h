#pragma once

// Stand-ins for the book window as the lower folders reach it, each recording what it is asked,
// in order ("poll off", "stop media", "poll on"), with a real book::ReadingState the test sets.

#include "assessment/QuestionHost.h"
#include "book/ReadingState.h"
#include "framework/ui/Window.h"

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

} // namespace overlaytest
