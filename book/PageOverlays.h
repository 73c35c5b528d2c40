#pragma once

// The controls the book window lays over the page image, gathered once when the window is built:
// the hot spots, the answer fields of questions A, B and C with their check buttons, the survey
// boxes with their choices and Save button, the key-term lists, the record table (lbDat) and the
// page canvas they lie on. Arrays are indexed as the window's control arrays are; a control the
// window does not have is null. The bundle holds no window: the pointers live as long as the
// window that filled it.

#include "book/HotLinkRecords.h"

#include <array>

namespace fw {
class Canvas;
class ListBox;
class RadioButton;
} // namespace fw

class CanvasTag;
class EditFieldTag;
class StaticTextTag;

namespace book {

struct PageOverlays {
    std::array<StaticTextTag*, kMaxPageRecords> HotSpot{};
    std::array<EditFieldTag*, kAnswerFields> txtAnswer{}, txtAnswerB{}, txtAnswerC{};
    StaticTextTag *cmdCheck{}, *cmdCheckB{}, *cmdCheckC{}, *cmdSave{};
    std::array<CanvasTag*, kSurveyBoxes> Issues{};
    std::array<fw::RadioButton*, kSurveyBoxes> rbYes{}, rbNo{}, rbNotsure{};
    std::array<fw::ListBox*, kKeyTermLists> lstKeyTermsA{};
    fw::ListBox* lbDat{}; // the record table
    fw::Canvas* Page{};   // the canvas the overlays lie on

    // Member `index` of one of the arrays; null outside 0 to its size - 1.
    template <class T, std::size_t N> static T* at(const std::array<T*, N>& members, int index) {
        return index >= 0 && static_cast<std::size_t>(index) < N
                   ? members[static_cast<std::size_t>(index)]
                   : nullptr;
    }

    // Answer field `index` of question `group`; null outside 0 to kAnswerFields - 1.
    EditFieldTag* answerField(AnswerGroup group, int index) const;
    // Answer fields and survey boxes are taken by visibility: the lowest-numbered hidden one is
    // free. Null when every one is in use.
    EditFieldTag* freeAnswerField(AnswerGroup group) const;
    // The answer field Enter moves to from the one focus code `focusCode` names
    // (answerFieldOfFocusCode): the next field of the same question when it is visible; null
    // after the question's last field, for a hidden next field, or when the code names none.
    EditFieldTag* nextAnswerField(int focusCode) const;
    CanvasTag* freeSurveyBox() const;
};

// The lowest `i` below `count` whose control `find(i)` is there and hidden; null when none is.
template <class Find> auto* firstHidden(int count, Find find) {
    for (int i = 0; i < count; ++i) {
        auto* control = find(i);
        if (control && !control->Visible())
            return control;
    }
    return static_cast<decltype(find(0))>(nullptr);
}

} // namespace book
