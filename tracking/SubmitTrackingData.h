#pragma once

// Pages.SubmitTrackingData, File menu item 2: sends the student's tracking data to the instructor
// through the results service. It reads the tracking file (through the saved-folder pointer),
// asks for the instructor's ID, makes sure a server of the service answers (falling back to the
// backup server), fetches the instructor's files, checks the tracking header and shows the
// results submission form in the HTML window, whose viewer posts it when the student presses its
// Submit button. Every way out but the form says why in a plain message box.

namespace tracking {

class ResultsServiceLink;

// The text of the refusal of a submission or a message while another transfer waits.
inline constexpr const char* kTransferUnderWay =
    "Another transfer is still under way. Please try again when it has finished.";

// Runs the submission; returns when the form window has closed or at an exit. True when the
// instructor's annotations are to be read again (the book window does it): after the form
// window, and after the incomplete-header and custom-form exits, which come once the instructor's
// files may have been fetched.
bool submitTrackingData(ResultsServiceLink& book);

} // namespace tracking
