#pragma once

// Where a study guide's values come from and where its page goes: the student's data through
// the saved-folder pointer, and "study.htm" in the private Temporary folder, opened in the
// desktop's browser.

#include "assessment/StudyGuidePage.h"

#include <optional>
#include <string>
#include <vector>

namespace assessment {

// The student's data for the page: none when ModGlobal::TrackFile does not end in "TK3" (any
// letter case) or when the file the saved-folder pointer names gives no text but white space
// (missing, unreadable, not a tracking file). Shows nothing.
std::optional<StudyGuideStudent> readStudyGuideStudent();

// The quiz's message texts as they stand.
StudyGuideTexts studyGuideTexts();

// Stores the built-in texts into the empty message texts as a quiz page does: the four column
// headings always; with student data also the four student headings and the three result texts.
void storeStudyGuideDefaults(bool withStudent);

// Writes the page whole as "study.htm" in the Temporary folder (when the start-up found it
// writeable) and opens it in the browser; a page that cannot be written shows "The study guide
// could not be written: " and the path, and nothing opens. The path written, or nothing.
// The driver's dump shows it as "StudyGuide.lastPage".
std::optional<std::string> writeAndOpenStudyGuide(const std::vector<std::string>& lines);

// The page step of a Study press, for the quiz and the Test window alike: completes `values`
// (the student's data, the quiz's message texts, ModGlobal's pre-test and page-reference flags,
// the present moment), builds the page, stores a quiz page's text defaults, then writes and
// opens it as writeAndOpenStudyGuide does. The caller gives the variant, the title, the
// questions and the score.
std::optional<std::string> openStudyGuide(StudyGuideValues values);

} // namespace assessment
