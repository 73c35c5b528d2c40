#pragma once

// The issue survey of a page: up to ten survey boxes, each with the choices yes, no and not
// sure, and one Save button. A save collects the choice of every shown box as one digit and
// appends them, as the score of one tracking record whose title holds "Issue", to the tracking
// file; the report leaves such records out. The survey is not scored: the record's correct and
// possible fields stay empty.
//
// Each save leaves the mark "SaveIssue" in ModGlobal::ButtonInUse. Until another page action
// empties it (a page load, a scroll, a press on the page, an answer field taking the focus, a
// check, a hot-spot click) a further press only beeps and repeats a notice, so one visit to the
// page records the survey once.

#include "assessment/QuestionHost.h"

#include "tracking/TrackingMoment.h"
#include "tracking/TrackingText.h"

#include <string>
#include <string_view>
#include <vector>

class StaticTextTag;

namespace book {
struct PageOverlays;
} // namespace book

namespace assessment {

// What a survey box shows: whether it is shown (its own Visible flag) and which choices are
// selected.
struct SurveyBox {
    bool visible = false;
    bool yes = false, no = false, notSure = false;
};

// A box's response: 1 yes, 2 no, 3 not sure, 0 no choice. Of several selected choices the last
// of yes, no, not sure counts.
int responseCode(const SurveyBox& box);

// The responses of the shown boxes, one digit each in box order (hidden boxes add nothing; a
// shown box without a choice adds 0), and whether any shown box has a choice.
struct SurveyResponses {
    std::string digits;
    bool anyChoice = false;
};
SurveyResponses surveyResponses(const std::vector<SurveyBox>& boxes);

// The record's title: the book's title ID, then "Issue: Page " and the printed page number
// (internal page minus front-matter pages, as a plain number even when 0 or negative).
std::string surveyTitle(std::string_view titleID, int currentPage, int frontMatterPages);

// The survey record: title, date, time, two empty fields, the response digits.
tracking::TrackingRecord surveyRecord(const std::string& title, const tracking::MomentTexts& moment,
                                      const std::string& digits);

// The guard's mark of a survey save.
inline constexpr const char* kSurveyMark = "SaveIssue";

// The save run when the reader releases the mouse on the survey's Save button; the survey boxes
// and their choices are the page's `overlays`.
void saveIssueSurvey(QuestionHost& page, const book::PageOverlays& overlays,
                     StaticTextTag& saveButton);

} // namespace assessment
