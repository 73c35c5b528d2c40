#pragma once

// The check of a fill-in question, run when the reader releases the mouse on the question's
// check button. Every keyed answer field of the group (a non-empty Tag, its answer key) is
// compared with its key in index order; each turns green or red while its message box shows,
// then white again. After a short pause the group is scored and the result recorded: one
// tracking record (title: the button's Tag) handed to the tracking record append, which shows
// the result box. With ModGlobal::TrackFile "None" the result box alone shows; with it empty,
// nothing.
//
// While it runs the button is disabled, ModGlobal::ButtonInUse holds the button's Tag (a press
// of the same button does nothing while it does) and keyboard polling is off. On every way out
// the pointer becomes the arrow, ModGlobal::CancelSave false, ButtonInUse empty, polling on and
// the button enabled; nothing is touched once the book window has closed during a box.

#include "assessment/QuestionHost.h"
#include "book/HotLinkRecords.h"

#include <string>

class StaticTextTag;

namespace book {
struct PageOverlays;
} // namespace book

namespace assessment {

// The results text of a check, in the message texts the book may replace (ModGlobal::msgQC*).
std::string checkResultsText(int correct, int possible);

// The check of question `group`, whose check button is `button`; its answer fields are the
// page's `overlays`.
void checkQuestion(QuestionHost& page, const book::PageOverlays& overlays, book::AnswerGroup group,
                   StaticTextTag& button);

} // namespace assessment
