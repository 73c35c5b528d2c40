// Members of the book window whose work belongs to other parts of the program. Until those
// parts are built each one does nothing (a Boolean handler answers false: not handled).
#include "bookwindow/Pages.h"

// ---- Page display and book files -------------------------------------------------------------
void Pages::LoadProcessButton() {
    // Not built yet.
}

// ---- Results submission ----------------------------------------------------------------------

void Pages::SubmitTrackingData() {
    // Not built yet.
}

void Pages::QueryASPScript(const std::string&) {
    // Not built yet.
}

// ---- Hot-link list and project file ----------------------------------------------------------

void Pages::SwitchbtnProcess() {
    // Not built yet.
}
