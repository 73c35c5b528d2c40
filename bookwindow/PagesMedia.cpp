// Stopping the media of the book window before another action (speech, the in-page movie, the
// in-place viewers, a running web download, and the activity timers), and the in-place web box
// with the results that in-place activities leave on the clipboard.
#include "bookwindow/Pages.h"

#include "app/ModGlobal.h"
#include "book/BookFiles.h"
#include "framework/EventLoop.h"
#include "framework/Services.h"
#include "framework/Timer.h"
#include "framework/controls/Canvas.h"
#include "framework/media/MoviePlayer.h"
#include "framework/web/HtmlViewer.h"
#include "hotspots/BookMediaFiles.h"
#include "media/InPlaceBoxFile.h"
#include "media/InPlaceWebBox.h"
#include "tracking/ClipboardResults.h"

#include <initializer_list>

void Pages::StopSoundVideo() {
    if (!book::isLocalBook())
        StopWebDownload = true;
    fw::services().speech().stop();
    ModGlobal::SpeakingFlag = false;
    if (fw::Timer* t = ClipTimer())
        t->setEnabled(false);
    if (fw::MoviePlayer* movie = mp()) {
        movie->setVisible(false);
        movie->setTop(HideMP);
        movie->stop();
        movie->clear();
    }
    if (fw::Canvas* strip = cnVideoControls())
        strip->setTop(HideMP - 500);
    if (RunningIPSAnim) {
        if (fw::HTMLViewer* viewer = IP_HTML()) {
            viewer->stopMovie();
            viewer->setVisible(false);
        }
        HideIPFlashViewer();
        RunningIPSAnim = false;
    }
    fw::doEvents();
    if (fw::HTMLViewer* viewer = IP_HTML())
        viewer->setEnabled(false);
    if (fw::Timer* t = CheckExitTimer())
        t->setEnabled(false);
    ModGlobal::CurFocusControl = 0;
}

void Pages::HideIPFlashViewer() {
    if (fw::Canvas* frame = cnFlash(); frame && frame->Visible()) {
        frame->setVisible(false);
        if (fw::Canvas* second = cnFlashWin())
            second->setVisible(false);
        // Parked off the page a show would play on: its viewers are silenced.
        if (!ModGlobal::ShutDownAllFlag)
            for (fw::HTMLViewer* viewer : {IP_Flash(), IP_FlashWin()})
                if (viewer)
                    viewer->stopMovie();
    }
    for (fw::Control* c :
         std::initializer_list<fw::Control*>{cnFlash(), IP_Flash(), cnFlashWin(), IP_FlashWin()}) {
        if (c)
            c->setTop(HideMP);
    }
    if (fw::Canvas* page = Page())
        page->SetFocus();
}

void Pages::DisplayIPW() {
    RunningIPSAnim = true;
    hotspots::fillRecordTable(*this, {});
    const auto boxFile = hotspots::bookFolderFile(curPagename);
    const auto boxRows = boxFile ? media::readInPlaceBoxRows(*boxFile) : std::nullopt;
    fw::HTMLViewer* viewer = IP_Flash();
    fw::Canvas* frame = cnFlash();
    fw::Canvas* page = Page();
    if (!boxRows || !viewer || !frame || !page)
        return;
    hotspots::fillRecordTable(*this, *boxRows);
    const media::InPlaceBoxRow& first = boxRows->front();
    curPagename = first[5];

    viewer->stopMovie();
    viewer->setActivityViewer(true); // the page reports its result on the clipboard
    if (media::isWebBoxAddress(curPagename))
        viewer->LoadURL(curPagename);
    const fw::Canvas* bar = buttonbar();
    const media::InPlaceWebPlacement place = media::placeInPlaceWebBox(
        media::inPlaceBoxOf(first), ModGlobal::fixRes, {page->Left(), page->Top()},
        bar ? bar->Top() + bar->Height() : 0);
    frame->setBounds(place.frame.left, place.frame.top, place.frame.width, place.frame.height);
    viewer->setBounds(place.viewer.left, place.viewer.top, place.viewer.width, place.viewer.height);
    if (place.offPage) {
        frame->setTop(HideMP);
        viewer->setTop(HideMP);
    }
    fw::services().clipboard().clear();
    if (fw::Timer* timer = CheckExitTimer())
        timer->setEnabled(true);
    frame->setVisible(true);
    frame->Refresh(true);
}

void Pages::CloseAndSaveInPlace() {
    setMouseCursor(fw::Cursor::Wait);
    tracking::takeActivityResults(tracking::ActivityResultsWatch::InPlace);
    if (fw::HTMLViewer* viewer = IP_HTML())
        viewer->setTop(-1000);
    setMouseCursor(fw::Cursor::Arrow);
}
