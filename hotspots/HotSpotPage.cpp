/*
 * Both lookups treat a hidden control as free, so a caller claims the one it gets by showing it;
 * otherwise the next call finds it again.
 */
#include "hotspots/HotSpotPage.h"

#include "app/AnswerFieldArrays.h"
#include "app/TaggedControls.h"
#include "book/PageOverlays.h"

namespace hotspots {

EditFieldTag* freeAnswerField(const HotSpotPage& page, book::AnswerGroup group) {
    return book::firstHidden(book::kAnswerFields,
                             [&](int i) { return answerFieldIn(page, group, i); });
}

CanvasTag* freeSurveyBox(const HotSpotPage& page) {
    return book::firstHidden(book::kSurveyBoxes, [&](int i) { return page.Issues(i); });
}

} // namespace hotspots
