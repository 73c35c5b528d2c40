#include "hotspots/HotSpotPage.h"

#include "app/AnswerFieldArrays.h"
#include "app/TaggedControls.h"

namespace hotspots {

namespace {

template <class Find> auto* firstHidden(int count, Find find) {
    for (int i = 0; i < count; ++i) {
        auto* control = find(i);
        if (control && !control->Visible())
            return control;
    }
    return static_cast<decltype(find(0))>(nullptr);
}

} // namespace

EditFieldTag* freeAnswerField(const HotSpotPage& page, book::AnswerGroup group) {
    return firstHidden(book::kAnswerFields, [&](int i) { return answerFieldIn(page, group, i); });
}

CanvasTag* freeSurveyBox(const HotSpotPage& page) {
    return firstHidden(book::kSurveyBoxes, [&](int i) { return page.Issues(i); });
}

} // namespace hotspots
