#pragma once

// The confirmation "Backup" that backing up or moving the tracking file shows first: the
// command's title and explanation (ModGlobal::BackupTitle, BackupInfo) with Cancel on the left
// and Continue on the right. Its buttons set ModGlobal::CancelBackup; it has no close box, so
// they are its only ways out, and once the book window has closed they do nothing.

#include "framework/ui/Window.h"

#include <string>

namespace tools {

class BookWindowView;

class Backup : public fw::Window {
public:
    explicit Backup(const BookWindowView* book);

    void Layout() override;
    void CreateControls() override;
    void OpenEvent() override;

    void pbContinue_Action();
    void pbCancel_Action();

private:
    void leave(bool cancel);

    const BookWindowView* book_;
};

// Sets CancelBackup false and the two texts, shows the confirmation modally over the book window
// `book` (null: none) and returns whether the student went on (Continue).
bool confirmBackup(const BookWindowView* book, const std::string& title, const std::string& info);

} // namespace tools
