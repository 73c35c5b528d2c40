/*
 * Picks the overlay control to use next, by index for a step within one question and by visibility
 * for a free field or box; nothing here shows the control, so a free one is found again until the
 * caller makes it visible.
 */
#include "book/PageOverlays.h"

#include "app/TaggedControls.h"

namespace book {

EditFieldTag* PageOverlays::answerField(AnswerGroup group, int index) const {
    switch (group) {
    case AnswerGroup::A:
        return at(txtAnswer, index);
    case AnswerGroup::B:
        return at(txtAnswerB, index);
    case AnswerGroup::C:
        return at(txtAnswerC, index);
    }
    return nullptr;
}

EditFieldTag* PageOverlays::freeAnswerField(AnswerGroup group) const {
    return firstHidden(kAnswerFields, [&](int i) { return answerField(group, i); });
}

EditFieldTag* PageOverlays::nextAnswerField(int focusCode) const {
    const auto field = answerFieldOfFocusCode(focusCode);
    if (!field)
        return nullptr;
    // The index may run one past the array; at() turns that into null, so the last field needs no
    // test.
    EditFieldTag* next = answerField(field->group, field->index + 1);
    return next && next->Visible() ? next : nullptr;
}

CanvasTag* PageOverlays::freeSurveyBox() const {
    return firstHidden(kSurveyBoxes, [&](int i) { return at(Issues, i); });
}

} // namespace book
