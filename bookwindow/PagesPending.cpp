// Members of the book window whose work belongs to other parts of the program. Until those
// parts are built each one does nothing (a Boolean handler answers false: not handled).
#include "bookwindow/Pages.h"

// ---- Page display and book files -------------------------------------------------------------
void Pages::LoadProcessButton() {
    // Not built yet.
}

// ---- Hot-spot actions ------------------------------------------------------------------------

void Pages::HotSpot_MouseExit(StaticTextTag&) {
    // Not built yet.
}

void Pages::HotSpot_MouseEnter(StaticTextTag&) {
    // Not built yet.
}

void Pages::HotSpot_MouseUp(StaticTextTag&, int, int) {
    // Not built yet.
}

bool Pages::HotSpot_MouseWheel(StaticTextTag&, int, int, int, int) {
    // Not built yet.
    return false;
}

// ---- In-page questions -----------------------------------------------------------------------

bool Pages::cmdCheck_MouseWheel(StaticTextTag&, int, int, int, int) {
    // Not built yet.
    return false;
}

bool Pages::cmdCheckB_MouseWheel(StaticTextTag&, int, int, int, int) {
    // Not built yet.
    return false;
}

bool Pages::cmdCheckC_MouseWheel(StaticTextTag&, int, int, int, int) {
    // Not built yet.
    return false;
}

bool Pages::cmdSave_MouseWheel(StaticTextTag&, int, int, int, int) {
    // Not built yet.
    return false;
}

// ---- Results submission ----------------------------------------------------------------------

void Pages::SubmitTrackingData() {
    // Not built yet.
}

void Pages::QueryASPScript(const std::string&) {
    // Not built yet.
}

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

void Pages::CloseAndSaveInPlace() {
    // Not built yet.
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

void Pages::DisplayIPW() {
    // Not built yet.
}

// ---- Hot-link list and project file ----------------------------------------------------------

void Pages::SwitchbtnProcess() {
    // Not built yet.
}
