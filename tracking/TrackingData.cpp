/*
 * Collects the header of a new tracking file in a modal dialog and hands it over through
 * ModGlobal, since showTrackingData returns no value. The kRows table drives the creation of the
 * fields, the Return chain and the check for blanks, all of which find controls by name. From
 * OpenEvent on, a repeating timer matches the state of Continue to the fields. Continue checks
 * them once more, stores the results and closes; Cancel empties NewTrackingFields and closes.
 */
#include "tracking/TrackingData.h"

#include "app/ModGlobal.h"
#include "tools/Dialogs.h"
#include "tracking/TrackingText.h"

#include "framework/controls/ImageWell.h"
#include "framework/controls/Label.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/TextField.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"
#include "framework/ui/Implicit.h"
#include "framework/ui/Timer.h"

namespace tracking {

namespace {

constexpr int kWidth = 338;
constexpr int kHeight = 164;
constexpr int kFieldLimit = 25;

// The four fields in order, each with its label, its top and the control Return moves to.
struct FieldRow {
    const char* label;
    const char* labelText;
    int labelTop;
    const char* field;
    int fieldTop;
    const char* next;
};
// The names serve as lookup keys, so a `next` must name another row's field or, to end the chain,
// "pbContinue", which field_KeyDown treats specially. A new row gets its field, label and blank
// check from the loops, but pbContinue_Action reads its four fields by name.
constexpr FieldRow kRows[] = {
    {"StaticText1", "First name:", 14, "efFirstname", 14, "efLastname"},
    {"StaticText2", "Last name:", 38, "efLastname", 38, "efID"},
    {"StaticText3", "Student ID:", 65, "efID", 63, "efSection"},
    {"StaticText4", "Class Section:", 91, "efSection", 89, "pbContinue"},
};

} // namespace

TrackingData::TrackingData() : fw::Window("TrackingData", fw::Frame::MovableModal) {}

void TrackingData::Layout() {
    tools::layOutDialog(*this,
                        {.title = "Create Tracking File", .width = kWidth, .height = kHeight});
}

void TrackingData::CreateControls() {
    for (const FieldRow& row : kRows) {
        auto* field = add<fw::TextField>(row.field);
        field->setBounds(149, row.fieldTop, 169, 22);
        field->setLimitText(kFieldLimit);
        field->onKeyDown = [this, name = std::string(row.field), next = std::string(row.next)](
                               const std::string& key) { return field_KeyDown(name, next, key); };
    }
    tools::addPushButton(*this, "pbContinue", {13, 123, 80, 20}, "&Continue", [this] {
        pbContinue_Action();
    }).setEnabled(false);
    tools::addPushButton(*this, "pbCancel", {238, 123, 80, 20}, "Ca&ncel",
                         [this] { pbCancel_Action(); });
    for (const FieldRow& row : kRows)
        tools::addLabel(*this, row.label, {13, row.labelTop, 124, 20}, row.labelText);
    auto* well = add<fw::ImageWell>("ImageWell1");
    well->setBounds(199, 130, 2, 16);
    well->setEnabled(false);
    // Made stopped; OpenEvent starts it. With a period of 500 ms, Continue can lag behind the
    // typing by about half a second.
    auto* timer = add<fw::Timer>("Timer1");
    timer->setMode(fw::Timer::kMultiple);
    timer->setPeriod(500);
    timer->setEnabled(false);
    timer->onAction = [this] { Timer1_Action(); };
    tools::tabInCreationOrder(*this);
}

void TrackingData::OpenEvent() {
    // Placed relative to the SelectTrackingFile window when that is open; otherwise the position
    // stays as it was.
    if (const fw::Window* options = fw::Window::findOpen("SelectTrackingFile")) {
        const fw::Point at = tools::dialogOrigin(options->bounds(), Width(), Height(), true);
        setLeft(at.x);
        setTop(at.y);
    }
    control<fw::Timer>("Timer1").setEnabled(true);
    // Exchanges the left edges 13 and 238 given in CreateControls. Both buttons are 80 wide, so
    // the right one still ends at 318, level with the fields (149 + 169).
    tools::swapLefts(control<fw::PushButton>("pbContinue"), control<fw::PushButton>("pbCancel"));
}

void TrackingData::CloseEvent() {
    if (!ModGlobal::PagesIsClosed)
        control<fw::Timer>("Timer1").setEnabled(false);
}

bool TrackingData::field_KeyDown(const std::string& field, const std::string& next,
                                 const std::string& key) {
    if (key == "\r") {
        // Untrimmed, unlike allFieldsFilled: a field holding a single blank lets Return move on,
        // yet keeps Continue disabled.
        if (control<fw::TextField>(field).Text().empty()) {
            fw::Beep();
        } else if (fw::Control* target = find(next)) {
            // Continue takes the focus only when enabled: look at the fields now rather than
            // at the timer's next tick.
            if (target->Name() == "pbContinue")
                Timer1_Action();
            target->SetFocus();
        }
    }
    // The verdict comes back in the global KeyIsInvalid, so it must be read right after this call.
    // Return passes through the same filter.
    ModGlobal::StripInvalidKey(key);
    return ModGlobal::KeyIsInvalid;
}

bool TrackingData::allFieldsFilled() const {
    for (const FieldRow& row : kRows) {
        if (fw::Trim(control<fw::TextField>(row.field).Text()).empty())
            return false;
    }
    return true;
}

void TrackingData::Timer1_Action() {
    control<fw::PushButton>("pbContinue").setEnabled(allFieldsFilled());
}

void TrackingData::pbContinue_Action() {
    if (ModGlobal::PagesIsClosed)
        return;
    // A field emptied since the timer's last look: the header never takes a blank field.
    if (!allFieldsFilled()) {
        fw::Beep();
        Timer1_Action();
        return;
    }
    const std::string first = control<fw::TextField>("efFirstname").Text();
    const std::string last = control<fw::TextField>("efLastname").Text();
    const std::string id = control<fw::TextField>("efID").Text();
    const std::string section = control<fw::TextField>("efSection").Text();
    // Only this copy is trimmed: for " 123 " CurStudentID becomes "123", while curID and the text
    // given to newTrackingHeader keep the blanks.
    ModGlobal::CurStudentID = fw::Trim(id);
    ModGlobal::curSection = section;
    ModGlobal::curID = id;
    ModGlobal::NewTrackingFields = newTrackingHeader(first, last, id, section);
    Close();
}

void TrackingData::pbCancel_Action() {
    if (ModGlobal::PagesIsClosed)
        return;
    // Emptied before closing, so that no header from an earlier use of the dialog is left behind.
    ModGlobal::NewTrackingFields.clear();
    Close();
}

void showTrackingData() {
    fw::Implicit<TrackingData>::get().ShowModal();
}

} // namespace tracking
