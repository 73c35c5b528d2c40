#pragma once

// The instructor ID dialog "Tracking Data Destination": asks, before a submission, for the
// instructor's ID at the results service (normally an e-mail address), offering the one
// accepted last time (the saved-instructor file). Continue, which the timer enables while the
// field holds more than blanks (a blank ID is never accepted), keeps the trimmed ID in
// ModGlobal::InstructorID and the saved-instructor file and clears ModGlobal::UserCanceled; every
// other way out leaves UserCanceled set.

#include "framework/ui/Window.h"

#include <string>

namespace tools {
class BookWindowView;
}

namespace tracking {

class GetInstructorID : public fw::Window {
public:
    // Placed over the book window `book` (null: none).
    explicit GetInstructorID(const tools::BookWindowView* book);

    void Layout() override;
    void CreateControls() override;
    void OpenEvent() override;
    void CloseEvent() override;

    bool efInstructorID_KeyDown(const std::string& key);
    void pbContinue_Action();
    void Timer1_Action();
    void pbCancel_Action();

private:
    // The field's text, trimmed.
    std::string typedID() const;

    const tools::BookWindowView* book_;
};

} // namespace tracking
