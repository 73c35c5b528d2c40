// Members of the book window whose work belongs to other parts of the program. Until those
// parts are built each one does nothing (a Boolean handler answers false: not handled).
#include "bookwindow/Pages.h"

// ---- Media and activity windows --------------------------------------------------------------

void Pages::tmrVideoUpdate_Action(fw::Timer&) {
    // Not built yet.
}

void Pages::slMovie_ValueChanged(fw::Slider&) {
    // Not built yet.
}

bool Pages::slMovie_MouseDown(fw::Slider&, int, int) {
    // Not built yet.
    return false;
}

bool Pages::cnStart_MouseDown(fw::Canvas&, int, int) {
    // Not built yet.
    return false;
}

bool Pages::cnPause_MouseDown(fw::Canvas&, int, int) {
    // Not built yet.
    return false;
}

void Pages::DisplaySWF(const std::string&) {
    // Not built yet.
}

void Pages::DisplayIPVideo(const std::string&) {
    // Not built yet.
}

void Pages::LoadFlashMedia() {
    // Not built yet.
}
