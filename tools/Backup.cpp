/*
 * Asks the student to confirm a backup or move, passing both question and answer through
 * ModGlobal. confirmBackup stores the texts and blocks in ShowModal; OpenEvent shows them, and
 * either button ends in leave, which records the choice that confirmBackup then returns.
 */
#include "tools/Backup.h"

#include "app/ModGlobal.h"
#include "tools/Dialogs.h"

#include "framework/controls/Label.h"
#include "framework/controls/PushButton.h"
#include "framework/ui/Implicit.h"

namespace tools {

Backup::Backup(const BookWindowView* book)
    : fw::Window("Backup", fw::Frame::MovableModal), book_(book) {}

void Backup::Layout() {
    layOutDialog(*this, {.title = "Back Up Tracking File",
                         .width = 300,
                         .height = 152,
                         .background = std::nullopt});
}

void Backup::CreateControls() {
    addLabel(*this, "stInfo", {20, 23, 260, 77}, "", true);
    addPushButton(*this, "pbContinue", {20, 112, 80, 20}, "&Continue",
                  [this] { pbContinue_Action(); });
    addPushButton(*this, "pbCancel", {200, 112, 80, 20}, "Ca&ncel", [this] { pbCancel_Action(); });
    tabInCreationOrder(*this);
}

void Backup::OpenEvent() {
    placeOverBookWindow(*this, book_);
    setTitle(ModGlobal::BackupTitle);
    control<fw::Label>("stInfo").setText(ModGlobal::BackupInfo);
    // Cancel moves to left 20 and Continue to 200, while the tab order set at creation is not set
    // again.
    swapLefts(control<fw::PushButton>("pbContinue"), control<fw::PushButton>("pbCancel"));
}

void Backup::pbContinue_Action() {
    leave(false);
}

void Backup::pbCancel_Action() {
    leave(true);
}

void Backup::leave(bool cancel) {
    if (ModGlobal::PagesIsClosed)
        return;
    // Stored before Close, because confirmBackup reads it once ShowModal returns.
    ModGlobal::CancelBackup = cancel;
    Close();
    ModGlobal::CleanPause();
}

bool confirmBackup(const BookWindowView* book, const std::string& title, const std::string& info) {
    ModGlobal::CancelBackup = false;
    ModGlobal::BackupTitle = title;
    ModGlobal::BackupInfo = info;
    fw::Implicit<Backup>::get(book).ShowModal();
    return !ModGlobal::CancelBackup;
}

} // namespace tools
