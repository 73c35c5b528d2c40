#include "tools/Backup.h"

#include "app/ModGlobal.h"
#include "tools/DialogParts.h"

#include "framework/Implicit.h"
#include "framework/controls/Label.h"
#include "framework/controls/PushButton.h"

namespace tools {

Backup::Backup() : fw::Window("Backup", fw::Frame::MovableModal) {}

void Backup::Layout() {
    setDialogFrame(*this, "Back Up Tracking File", 300, 152, std::nullopt);
}

void Backup::CreateControls() {
    addLabel(*this, "stInfo", -1, {20, 23, 260, 77}, "", true, 0);
    addPushButton(*this, "pbContinue", {20, 112, 80, 20}, "&Continue", 1,
                  [this] { pbContinue_Action(); });
    addPushButton(*this, "pbCancel", {200, 112, 80, 20}, "Ca&ncel", 2,
                  [this] { pbCancel_Action(); });
}

void Backup::OpenEvent() {
    placeOnBookWindow(*this);
    setTitle(ModGlobal::BackupTitle);
    control<fw::Label>("stInfo").setText(ModGlobal::BackupInfo);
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
    ModGlobal::CancelBackup = cancel;
    Close();
    ModGlobal::CleanPause();
}

bool confirmBackup(const std::string& title, const std::string& info) {
    ModGlobal::CancelBackup = false;
    ModGlobal::BackupTitle = title;
    ModGlobal::BackupInfo = info;
    fw::Implicit<Backup>::get().ShowModal();
    return !ModGlobal::CancelBackup;
}

} // namespace tools
