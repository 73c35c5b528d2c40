/*
 * Decides whether an answer field takes the focus or a typed key, reading and setting state shared
 * through ModGlobal.
 */
#include "assessment/AnswerFields.h"

#include "app/ModGlobal.h"

#include "framework/services/Services.h"

namespace assessment {

bool answerFieldTakesFocus(book::AnswerGroup group, int index, int fieldTop, int toolbarBottom) {
    if (fieldTop < toolbarBottom) {
        ModGlobal::CurFocusControl = 99;
        return false;
    }
    ModGlobal::CurFocusControl = book::answerFocusCode(group, index);
    ModGlobal::ButtonInUse.clear();
    return true;
}

bool answerFieldRefusesKey() {
    // Outside authoring the key passes silently, with no state changed.
    if (!ModGlobal::AuthModeFlag)
        return false;
    fw::Beep();
    return true;
}

} // namespace assessment
