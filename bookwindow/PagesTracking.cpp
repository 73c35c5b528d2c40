// The book window's tracking commands: the clipboard intake of activity results, the File
// menu's report, submission, back-up, move and CSV export, and the results service's query. The
// work is the tracking folder's; the window applies what concerns itself (its clip timer, its
// pointer, its socket and query timer, its annotation button).
#include "bookwindow/Pages.h"

#include "app/ModGlobal.h"
#include "bookwindow/ControlSteps.h"
#include "framework/controls/Canvas.h"
#include "framework/ui/Timer.h"
#include "tracking/ClipboardResults.h"
#include "tracking/SubmitTrackingData.h"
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
    tracking::copyTrackingFile(this);
}

void Pages::MoveTrackingFile() {
    tracking::moveTrackingFile(this);
}

void Pages::SaveTrackingDataAsText() {
    tracking::saveTrackingDataAsText();
}

void Pages::SubmitTrackingData() {
    if (!tracking::submitTrackingData(*this) || ModGlobal::PagesIsClosed)
        return;
    ReadAnnotationFile();
    bookwindow::show(btnAnnotations(), currentPageHasAnnotation());
}

void Pages::QueryASPScript(const std::string& address) {
    fw::HTTPSocket* socket = HTTPSocket1();
    fw::Timer* timer = QueryTimer();
    ServiceProblem.clear();
    if (!socket || !timer) {
        ServerResponse = "Error";
        return;
    }
    tracking::QueryState state{*socket, *timer, ServerResponse, HTTPTransferStatus,
                               &ServiceProblem};
    tracking::queryResultsService(state, address);
}

bool Pages::serviceAnswers(const std::string& queryAddress) {
    QueryASPScript(queryAddress);
    return ServerResponse == "OK";
}

bool Pages::fetchServiceFile(const std::string& address, const fw::FolderItem& target) {
    LocalFile = target;
    book::WebFetchState state = webFetch();
    return book::fetchWebFileInto(state, address, target) == book::WebFetchResult::Fetched;
}

bool Pages::currentPageHasAnnotation() const {
    return CurPage >= 0 && static_cast<std::size_t>(CurPage) < ModGlobal::Annotations.size() &&
           !ModGlobal::Annotations[static_cast<std::size_t>(CurPage)].empty();
}
