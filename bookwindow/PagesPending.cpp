// Members of the book window whose work belongs to other parts of the program. Until those
// parts are built each one does nothing (a Boolean handler answers false: not handled).
#include "bookwindow/Pages.h"

// ---- Results submission ----------------------------------------------------------------------

void Pages::SubmitTrackingData() {
    // Not built yet.
}

void Pages::QueryASPScript(const std::string&) {
    // Not built yet.
}
