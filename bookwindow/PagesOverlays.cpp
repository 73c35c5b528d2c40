// Clearing and parking the overlays laid over the page: hot spots, answer fields, check and save
// buttons, survey boxes and key-term lists.
#include "bookwindow/Pages.h"

#include "app/ModGlobal.h"
#include "app/TaggedControls.h"
#include "book/HotLinkRecords.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/RadioButton.h"
#include "framework/graphics/Geometry.h"

namespace {

// Hides a clickable overlay after taking its clicks away.
template <class C> void disableAndHide(C* control) {
    if (!control)
        return;
    control->setEnabled(false);
    control->setVisible(false);
}

// An emptied field takes text from the reader, but none while authoring (also none pasted or
// dropped into it).
void emptyAnswerField(EditFieldTag* field) {
    if (!field)
        return;
    field->setVisible(false);
    field->setText("");
    field->setTag("");
    field->setBackColor(fw::Color::fromHex(0xFFFFFF));
    field->setReadOnly(ModGlobal::AuthModeFlag);
}

template <class C> void park(C* control, int top) {
    if (control)
        control->setTop(top);
}

} // namespace

// Hides, disables and empties every overlay; positions stay where they were. Run before each
// page is shown, so an overlay the new page does not use stays hidden, empty and unselected.
void Pages::ClearHotspots() {
    for (int i = 0; i < book::kMaxPageRecords; ++i)
        disableAndHide(HotSpot(i));
    disableAndHide(cmdCheck());
    disableAndHide(cmdCheckB());
    disableAndHide(cmdCheckC());
    disableAndHide(cmdSave());
    for (int i = 0; i < book::kKeyTermLists; ++i) {
        if (fw::ListBox* list = lstKeyTermsA(i))
            list->setVisible(false);
    }
    for (int i = 0; i < book::kAnswerFields; ++i) {
        emptyAnswerField(txtAnswer(i));
        emptyAnswerField(txtAnswerB(i));
        emptyAnswerField(txtAnswerC(i));
    }
    for (int i = 0; i < book::kSurveyBoxes; ++i) {
        if (CanvasTag* box = Issues(i)) {
            box->setTag("");
            box->setVisible(false);
        }
        for (fw::RadioButton* choice : {rbYes(i), rbNo(i), rbNotsure(i)}) {
            if (choice)
                choice->setValue(false);
        }
    }
}

// Moves the hot spots, key-term lists, answer fields and survey boxes off the page (to HideMP);
// visibility and contents stay. The check and save buttons keep their places.
void Pages::MoveHotSpots() {
    for (int i = 0; i < book::kMaxPageRecords; ++i)
        park(HotSpot(i), HideMP);
    for (int i = 0; i < book::kKeyTermLists; ++i)
        park(lstKeyTermsA(i), HideMP);
    for (int i = 0; i < book::kAnswerFields; ++i) {
        park(txtAnswer(i), HideMP);
        park(txtAnswerB(i), HideMP);
        park(txtAnswerC(i), HideMP);
    }
    for (int i = 0; i < book::kSurveyBoxes; ++i)
        park(Issues(i), HideMP);
}
