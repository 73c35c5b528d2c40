/*
 * Checks the index once for all three questions, then lets the group pick the accessor; a group
 * value that matches no case also ends in null.
 */
#include "app/AnswerFieldArrays.h"

EditFieldTag* answerFieldIn(const AnswerFieldArrays& fields, Keys::KeyTarget::AnswerGroup group,
                            int index) {
    if (index < 0 || index >= Keys::KeyTarget::kAnswerFields)
        return nullptr;
    switch (group) {
    case Keys::KeyTarget::AnswerGroup::A:
        return fields.txtAnswer(index);
    case Keys::KeyTarget::AnswerGroup::B:
        return fields.txtAnswerB(index);
    case Keys::KeyTarget::AnswerGroup::C:
        return fields.txtAnswerC(index);
    }
    return nullptr;
}
