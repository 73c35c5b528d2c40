#pragma once

// The create dialog "Create Tracking File": first name, last name, student ID and class section
// for the header of a new tracking file. Continue, which the timer enables only while all four
// hold more than blanks (and which checks them again), builds the header into
// ModGlobal::NewTrackingFields (and the trimmed ID into CurStudentID, the ID and section as typed
// into curID and curSection); Cancel empties NewTrackingFields. Return in a field that holds
// text moves on to the next one (the section to Continue); in an empty field it beeps. The
// fields refuse the invalid keys silently.

#include "framework/ui/Window.h"

#include <string>

namespace tracking {

class TrackingData : public fw::Window {
public:
    TrackingData();

    void Layout() override;
    void CreateControls() override;
    void OpenEvent() override;
    void CloseEvent() override;

    void pbContinue_Action();
    void pbCancel_Action();
    void Timer1_Action();
    // The key filter of the four fields; `next` takes the focus on Return. True drops the key.
    bool field_KeyDown(const std::string& field, const std::string& next, const std::string& key);

private:
    // Every field holds more than blanks.
    bool allFieldsFilled() const;
};

// Shows the create dialog modally; returns when it has closed.
void showTrackingData();

} // namespace tracking
