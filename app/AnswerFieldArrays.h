#pragma once

// The answer fields of a page's three questions as the book window holds them: an array of
// KeyTarget::kAnswerFields fields for each of questions A, B and C (txtAnswer, txtAnswerB,
// txtAnswerC), and the one lookup of a field by its question and index that the keyboard, the
// checks, the page load and the authoring windows all use.

#include "app/Keys.h"

class EditFieldTag;

class AnswerFieldArrays {
public:
    virtual ~AnswerFieldArrays() = default;

    // Answer fields of questions A, B and C, index 0 to 19; null for another index.
    virtual EditFieldTag* txtAnswer(int index) const = 0;
    virtual EditFieldTag* txtAnswerB(int index) const = 0;
    virtual EditFieldTag* txtAnswerC(int index) const = 0;
};

// The answer field of question `group` at `index`; null for an index outside 0 to
// KeyTarget::kAnswerFields - 1 and for a field the window does not have.
EditFieldTag* answerFieldIn(const AnswerFieldArrays& fields, Keys::KeyTarget::AnswerGroup group,
                            int index);
