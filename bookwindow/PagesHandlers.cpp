// The book window's handlers whose whole work is recording a result: the socket's status texts,
// the presses that overlays and frames claim, and the events that deliberately do nothing.
#include "bookwindow/Pages.h"

#include "framework/services/Services.h"
#include "framework/text/Strings.h"
#include "framework/ui/Timer.h"

#include <string>

// ---- The window socket ---------------------------------------------------------------------

void Pages::HTTPSocket1_Error(fw::HTTPSocket&, std::int32_t code) {
    HTTPTransferStatus = fw::HTTPSocket::errorText(code);
}

// "OK", "404", "Path error", or "HTTP " and the status for any other reply: never empty and
// never "OK" for a failure, so every waiting caller ends with its own failure message.
void Pages::HTTPSocket1_DownloadComplete(fw::HTTPSocket&, const std::string&,
                                         std::int32_t httpStatus, const fw::HTTPHeaders&,
                                         const std::string&) {
    HTTPTransferStatus = fw::HTTPSocket::statusText(httpStatus);
}

void Pages::HTTPSocket1_PageReceived(fw::HTTPSocket&, const std::string&, std::int32_t,
                                     const fw::HTTPHeaders&, const std::string& content) {
    ServerResponse = content;
}

// ---- Presses claimed so that the release reaches the same control ------------------------------

bool Pages::HotSpot_MouseDown(StaticTextTag&, int, int) {
    return true;
}

bool Pages::cmdCheck_MouseDown(StaticTextTag&, int, int) {
    return true;
}

bool Pages::cmdCheckB_MouseDown(StaticTextTag&, int, int) {
    return true;
}

bool Pages::cmdCheckC_MouseDown(StaticTextTag&, int, int) {
    return true;
}

bool Pages::cmdSave_MouseDown(StaticTextTag&, int, int) {
    return true;
}

bool Pages::btnGoToPageText_MouseDown(fw::Canvas&, int, int) {
    return true;
}

bool Pages::btnProcess_MouseDown(fw::Canvas&, int, int) {
    return true;
}

// Presses on the bar's empty space, the in-place frames and the movie strip are taken and
// ignored, so they reach nothing beneath.
bool Pages::buttonbar_MouseDown(fw::Canvas&, int, int) {
    return true;
}

bool Pages::cnFlashWin_MouseDown(fw::Canvas&, int, int) {
    return true;
}

bool Pages::cnFlash_MouseDown(fw::Canvas&, int, int) {
    return true;
}

bool Pages::cnVideoControls_MouseDown(fw::Canvas&, int, int) {
    return true;
}

// ---- Events that do nothing on purpose ---------------------------------------------------------

void Pages::VScroll_GotFocus(fw::ScrollBar&) {}

void Pages::txtAnswer_LostFocus(EditFieldTag&) {}

void Pages::txtAnswerB_LostFocus(EditFieldTag&) {}

void Pages::txtAnswerC_LostFocus(EditFieldTag&) {}

void Pages::Event_Paint(fw::Graphics&) {} // the window draws nothing itself

// The quit item quits through its own command; this handler lets it go on.
bool Pages::_mnuFileQuit_Action() {
    return false;
}

// A query of the results service that is still waiting ends one period after it was posted.
void Pages::QueryTimer_Action(fw::Timer& me) {
    ServerResponse = "No reply";
    me.setMode(fw::Timer::kOff);
}

// ---- Timers whose work is one call -------------------------------------------------------------

void Pages::ClipTimer_Action(fw::Timer&) {
    GetClipBoardResults();
}

void Pages::tmrMacRefresh_Action(fw::Timer&) {
    ARefreshAllRectangles();
}

void Pages::tmrRefreshPages_Action(fw::Timer&) {
    ARefreshAllRectangles();
}
