#pragma once

// The book window as the in-page questions reach it: its pointer, whether it is still open, its
// reading state (the page shown), the keyboard-polling timer and stopping media. The book window
// implements it; the question code never includes the book window. The controls a question reads
// (answer fields, survey boxes and their choices) come with each press as the window's
// book::PageOverlays, the pressed check or Save button with them.

#include "book/ReadingState.h"

namespace fw {
class Window;
} // namespace fw

namespace assessment {

class QuestionHost {
public:
    virtual ~QuestionHost() = default;

    // The book window itself (its mouse pointer).
    virtual fw::Window& window() = 0;
    // False once the book window has closed (as it may while a message box shows): from then on
    // the question code touches nothing of it.
    virtual bool questionPageOpen() const = 0;

    // The window's reading state: CurPage, FMPages (the front-matter pages before printed page
    // 1), highestAnswerIndex() (the last answer field a check visits).
    virtual const book::ReadingState& reading() const = 0;

    // Switches keyboard polling (the book window's 100 ms timer) on or off; keys pressed and
    // released while it is off are not seen (Keys::KeyTarget's poll switch).
    virtual void setPollTimerEnabled(bool enabled) = 0;
    // Stops every medium of the book window (lets the event loop run once).
    virtual void StopSoundVideo() = 0;
};

} // namespace assessment
