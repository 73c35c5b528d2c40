/*
 * Asks for the instructor's ID, starting from the saved one, and leaves the answer in
 * ModGlobal::InstructorID. ModGlobal::UserCanceled tells the caller whether an answer was given:
 * opening sets it to true and an accepted Continue sets it to false, so closing the window in
 * another way counts as cancelling. A repeating timer enables Continue while the trimmed field
 * holds text. Both button handlers do nothing once ModGlobal::PagesIsClosed is set.
 */
#include "tracking/GetInstructorID.h"

#include "app/ModGlobal.h"
#include "tools/Dialogs.h"

#include "framework/controls/Label.h"
#include "framework/controls/PushButton.h"
#include "framework/controls/TextField.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"
#include "framework/ui/Timer.h"

namespace tracking {

GetInstructorID::GetInstructorID(const tools::BookWindowView* book)
    : fw::Window("GetInstructorID", fw::Frame::MovableModal), book_(book) {}

void GetInstructorID::Layout() {
    tools::layOutDialog(*this, {.title = "Tracking Data Destination", .width = 300, .height = 134});
}

void GetInstructorID::CreateControls() {
    auto* field = add<fw::TextField>("efInstructorID");
    field->setBounds(11, 60, 267, 22);
    field->setLimitText(50);
    field->onKeyDown = [this](const std::string& key) { return efInstructorID_KeyDown(key); };
    tools::addPushButton(*this, "pbContinue", {11, 90, 80, 20}, "&Continue", [this] {
        pbContinue_Action();
    }).setEnabled(false);
    tools::addLabel(*this, "stInfo", {11, 8, 269, 47},
                    "Enter your instructor's Scorenet address in the box below. It is typically "
                    "the same as your instructor's e-mail address.",
                    true)
        .setTextSize(10);
    auto* timer = add<fw::Timer>("Timer1");
    // The check has to repeat, because the field can be emptied again after Continue has been
    // enabled.
    timer->setMode(fw::Timer::kMultiple);
    timer->setPeriod(500);
    timer->onAction = [this] { Timer1_Action(); };
    tools::addPushButton(*this, "pbCancel", {198, 90, 80, 20}, "Ca&ncel",
                         [this] { pbCancel_Action(); });
    tools::tabInCreationOrder(*this);
}

void GetInstructorID::OpenEvent() {
    tools::placeOverBookWindow(*this, book_);
    // Both buttons are 80 wide, so exchanging their left edges is enough to exchange their places.
    tools::swapLefts(control<fw::PushButton>("pbContinue"), control<fw::PushButton>("pbCancel"));
    const auto saved = ModGlobal::ReadSavedInstructorID();
    // With no saved ID the student hears a beep and starts from an empty field.
    if (!saved)
        fw::Beep();
    control<fw::TextField>("efInstructorID").setText(saved.value_or(""));
    ModGlobal::UserCanceled = true;
}

void GetInstructorID::CloseEvent() {
    if (!ModGlobal::PagesIsClosed)
        control<fw::Timer>("Timer1").setEnabled(false);
}

bool GetInstructorID::efInstructorID_KeyDown(const std::string& key) {
    // The verdict comes back in the shared flag ModGlobal::KeyIsInvalid, so it must be read right
    // after this call.
    ModGlobal::StripInvalidKey(key);
    return ModGlobal::KeyIsInvalid;
}

// Trimmed, so that a field of blanks counts as empty both for the timer and for Continue.
std::string GetInstructorID::typedID() const {
    return fw::Trim(control<fw::TextField>("efInstructorID").Text());
}

void GetInstructorID::Timer1_Action() {
    control<fw::PushButton>("pbContinue").setEnabled(!typedID().empty());
}

void GetInstructorID::pbContinue_Action() {
    if (ModGlobal::PagesIsClosed)
        return;
    // The timer may not have caught up with the field yet: a blank ID is never accepted.
    if (typedID().empty()) {
        fw::Beep();
        // Runs the timer's check at once, which disables Continue without waiting for the next
        // tick.
        Timer1_Action();
        return;
    }
    ModGlobal::InstructorID = typedID();
    // A failed save is signalled by a beep but does not stop the dialog: the ID stays in
    // ModGlobal::InstructorID and counts as accepted.
    if (!ModGlobal::WriteSavedInstructorID(ModGlobal::InstructorID))
        fw::Beep();
    // Set before Close, so that the answer is already in place when the window goes away.
    ModGlobal::UserCanceled = false;
    ModGlobal::CleanPause();
    Close();
}

void GetInstructorID::pbCancel_Action() {
    if (ModGlobal::PagesIsClosed)
        return;
    ModGlobal::UserCanceled = true;
    Close();
    ModGlobal::CleanPause();
}

} // namespace tracking
