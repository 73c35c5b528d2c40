/*
 * Finds the page's answer field for a question group and index, passing the index on unchecked; an
 * unlisted group gives null.
 */
#include "authoring/AuthoringPage.h"

namespace authoring {

EditFieldTag* answerField(const AuthoringPage& page, book::AnswerGroup group, int index) {
    switch (group) {
    case book::AnswerGroup::A:
        return page.txtAnswer(index);
    case book::AnswerGroup::B:
        return page.txtAnswerB(index);
    case book::AnswerGroup::C:
        return page.txtAnswerC(index);
    }
    return nullptr;
}

} // namespace authoring
