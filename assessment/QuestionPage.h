#pragma once

// The book window as the in-page questions reach it: the answer fields of questions A, B and C,
// the survey boxes with their choices, its reading state (the page shown), the keyboard-polling
// timer, stopping media and the window's pointer. The book window implements it; the question code
// never includes the book window. The pressed check or Save button comes with each press.

#include "book/HotLinkRecords.h"
#include "book/ReadingState.h"

namespace fw {
class RadioButton;
class Window;
} // namespace fw

class CanvasTag;
class EditFieldTag;

namespace assessment {

class QuestionPage {
public:
    virtual ~QuestionPage() = default;

    // The book window itself (its mouse pointer).
    virtual fw::Window& window() = 0;
    // False once the book window has closed (as it may while a message box shows): from then on
    // the question code touches nothing of it.
    virtual bool questionPageOpen() const = 0;

    // The window's reading state: CurPage, FMPages (the front-matter pages before printed page
    // 1), highestAnswerIndex() (the last answer field a check visits).
    virtual const book::ReadingState& reading() const = 0;

    // Answer field 0 to 19 of question A, B or C; null for another index.
    virtual EditFieldTag* answerField(book::AnswerGroup group, int index) const = 0;

    // Survey boxes 0 to 9 and their yes, no and not-sure choices; null for another index.
    virtual CanvasTag* Issues(int index) const = 0;
    virtual fw::RadioButton* rbYes(int index) const = 0;
    virtual fw::RadioButton* rbNo(int index) const = 0;
    virtual fw::RadioButton* rbNotsure(int index) const = 0;

    // Switches keyboard polling (the book window's 100 ms timer) on or off.
    virtual void setPollTimerEnabled(bool enabled) = 0;
    // Stops every medium of the book window (lets the event loop run once).
    virtual void StopSoundVideo() = 0;
};

} // namespace assessment
