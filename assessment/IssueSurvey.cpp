/*
 * Turns the survey boxes of a page into a string of digits and hands it to tracking as one record.
 * saveIssueSurvey drives the work: it claims the shared ModGlobal::ButtonInUse, copies the
 * controls into plain SurveyBox values, encodes them and reports the outcome. The encoding
 * functions see only those values, not the controls.
 */
#include "assessment/IssueSurvey.h"

#include "app/ModGlobal.h"
#include "app/TaggedControls.h"
#include "book/HotLinkRecords.h"
#include "book/PageOverlays.h"
#include "tracking/TrackingAppend.h"

#include "framework/controls/RadioButton.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"

namespace assessment {

namespace {

bool selected(const fw::RadioButton* choice) {
    return choice && choice->Value();
}

// The page's ten survey boxes as they stand.
std::vector<SurveyBox> surveyBoxes(const book::PageOverlays& overlays) {
    std::vector<SurveyBox> boxes;
    for (int i = 0; i < book::kSurveyBoxes; ++i) {
        const CanvasTag* box = book::PageOverlays::at(overlays.Issues, i);
        // A missing box counts as hidden, and a missing radio button as not chosen.
        boxes.push_back({.visible = box && box->Visible(),
                         .yes = selected(book::PageOverlays::at(overlays.rbYes, i)),
                         .no = selected(book::PageOverlays::at(overlays.rbNo, i)),
                         .notSure = selected(book::PageOverlays::at(overlays.rbNotsure, i))});
    }
    return boxes;
}

} // namespace

int responseCode(const SurveyBox& box) {
    // Should several be set, not sure wins over no, and no over yes; 0 means unanswered.
    return box.notSure ? 3 : box.no ? 2 : box.yes ? 1 : 0;
}

SurveyResponses surveyResponses(const std::vector<SurveyBox>& boxes) {
    SurveyResponses responses;
    for (const SurveyBox& box : boxes) {
        // A hidden box adds no digit, so positions count visible boxes only: yes, hidden,
        // unanswered gives "10".
        if (!box.visible)
            continue;
        const int code = responseCode(box);
        responses.digits += static_cast<char>('0' + code);
        responses.anyChoice = responses.anyChoice || code != 0;
    }
    return responses;
}

std::string surveyTitle(std::string_view titleID, int currentPage, int frontMatterPages) {
    // Front matter is left out of the count: page 12 after 4 such pages is numbered 8.
    return std::string(titleID) + "Issue: Page " + fw::Str(currentPage - frontMatterPages);
}

tracking::TrackingRecord surveyRecord(const std::string& title, const tracking::MomentTexts& moment,
                                      const std::string& digits) {
    return {title, moment.shortDate, moment.shortTime, "", "", digits};
}

void saveIssueSurvey(QuestionHost& page, const book::PageOverlays& overlays,
                     StaticTextTag& saveButton) {
    // The mark outlasts the save, so a repeated press stops here until something else changes
    // ButtonInUse, as a focused answer field does.
    if (fw::EqualsNoCase(ModGlobal::ButtonInUse, kSurveyMark)) {
        fw::Beep();
        fw::MsgBox("Only the first response to each issue question will be saved or consolidated.");
        return;
    }
    ModGlobal::ButtonInUse = kSurveyMark;
    saveButton.setEnabled(false);
    page.StopSoundVideo();
    // Checked after the media stop and before the page's controls and reading position are used.
    if (!page.questionPageOpen())
        return;
    const SurveyResponses responses = surveyResponses(surveyBoxes(overlays));
    const std::string title =
        surveyTitle(ModGlobal::TitleID, page.reading().CurPage, page.reading().FMPages);
    if (!responses.anyChoice) {
        fw::MsgBox("No issue response to be saved.");
    } else {
        tracking::appendAndReport(surveyRecord(title, tracking::momentNow(), responses.digits), "",
                                  tracking::surveyMessages());
    }
    // The page may have closed while a message was up, so the button is touched only if it is
    // still open.
    if (page.questionPageOpen())
        saveButton.setEnabled(true);
}

} // namespace assessment
