// The book window's tracking commands: the clipboard intake of activity results and the File
// menu's report, back-up, move and CSV export. The work is the tracking folder's; the window
// applies what concerns itself (its clip timer, its pointer).
#include "bookwindow/Pages.h"

#include "framework/Timer.h"
#include "tracking/ClipboardResults.h"
#include "tracking/TrackingCsv.h"
#include "tracking/TrackingFileCopy.h"
#include "tracking/TrackingReport.h"

bool Pages::startUpFinished() const {
    return InitialResizeDone;
}

void Pages::GetClipBoardResults() {
    const tracking::ClipboardTick tick = tracking::takeClipboardResults();
    if (tick.stopTimer) {
        if (fw::Timer* timer = ClipTimer())
            timer->setEnabled(false);
    }
    if (tick.arrowCursor)
        setMouseCursor(fw::Cursor::Arrow);
    if (tick.results)
        tracking::recordClipboardResults(*tick.results);
}

void Pages::DisplayTrackingData() {
    tracking::displayTrackingData();
}

void Pages::CopyTrackingFile() {
    tracking::copyTrackingFile();
}

void Pages::MoveTrackingFile() {
    tracking::moveTrackingFile();
}

void Pages::SaveTrackingDataAsText() {
    tracking::saveTrackingDataAsText();
}
