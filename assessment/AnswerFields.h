#pragma once

// The answer fields of a page's questions as keyboard polling sees them. ModGlobal::
// CurFocusControl tells where typed keys go: 20 + i, 40 + i or 60 + i while field i of question
// A, B or C has them (Left and Right then stay in the field and Enter moves to the next field),
// 99 while keys are ignored, 0 when no answer field has them. Losing the focus leaves the code as
// it is; the pointer leaving a field sets it to 0.

#include "book/AnswerFields.h"

namespace assessment {

// A field taking the keyboard focus. Below the tool bar (its top at or under the bar's bottom
// edge, both in window coordinates) it keeps the focus: its code is set and the button guard
// (ModGlobal::ButtonInUse) emptied; the result is true. A field scrolled up under the tool bar
// is refused: the code becomes 99, the guard stays, and the result is false (the caller sends
// the focus on to the page-number field).
bool answerFieldTakesFocus(book::AnswerGroup group, int index, int fieldTop, int toolbarBottom);

// A key typed into an answer field: while authoring it is refused with a beep (true: drop it);
// otherwise every key, "|" included, goes in as typed.
bool answerFieldRefusesKey();

} // namespace assessment
