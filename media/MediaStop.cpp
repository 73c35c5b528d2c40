/*
 * Brings the page's media to rest before another action, and tells whether that rest already
 * holds. StopSoundVideo and atRest work on the same controls and flags, so a step added to one
 * needs its counterpart in the other. Controls leave the page by being moved to a parked top, for
 * most of them taken from HideMP, and each control pointer is tested first because a window may
 * lack it.
 */
#include "media/MediaStop.h"

#include "app/ModGlobal.h"
#include "book/BookFiles.h"

#include "framework/controls/Canvas.h"
#include "framework/core/EventLoop.h"
#include "framework/media/MoviePlayer.h"
#include "framework/services/Services.h"
#include "framework/ui/Timer.h"
#include "framework/web/HtmlViewer.h"

#include <initializer_list>

namespace media {

namespace {

// The in-page viewer's parked top, whatever HideMP is.
constexpr int kInPageViewerTop = -1000;

void switchOff(fw::Timer* timer) {
    if (timer)
        timer->setEnabled(false);
}

} // namespace

int parkedStripTop(const MediaHost& page) {
    // With HideMP at -2000, for example, the strip parks at -2500.
    return page.reading().HideMP - 500;
}

void StopSoundVideo(MediaHost& page) {
    const MediaControls& controls = page.mediaControls();
    // A movie that fails from now on belongs to the next medium, which says so itself.
    if (fw::MoviePlayer* movie = controls.mp)
        movie->OpenFailed = nullptr;
    // A local book leaves this flag untouched, which is why atRest reads it only for a web-hosted
    // one.
    if (!book::isLocalBook())
        page.reading().StopWebDownload = true;
    fw::services().speech().stop();
    ModGlobal::SpeakingFlag = false;
    switchOff(controls.ClipTimer);
    if (fw::MoviePlayer* movie = controls.mp) {
        movie->setVisible(false);
        movie->setTop(page.reading().HideMP);
    }
    if (fw::Canvas* strip = controls.cnVideoControls)
        strip->setTop(parkedStripTop(page));
    if (fw::MoviePlayer* movie = controls.mp) {
        movie->stop();
        movie->clear();
    }
    // Both helpers give the page the focus, so without a running show the focus stays where it
    // was.
    if (page.reading().RunningIPSAnim) {
        HideHTMLViewer(page);
        HideIPFlashViewer(page);
        page.reading().RunningIPSAnim = false;
    }
    // Handlers run here may call this function again; RunningIPSAnim is already false by then, so
    // the nested call skips the viewers.
    fw::doEvents();
    if (fw::HTMLViewer* viewer = controls.IP_HTML)
        viewer->setEnabled(false);
    switchOff(controls.CheckExitTimer);
    ModGlobal::CurFocusControl = 0;
}

bool atRest(const MediaHost& page) {
    const MediaControls& controls = page.mediaControls();
    if (!book::isLocalBook() && !page.reading().StopWebDownload)
        return false;
    if (fw::services().speech().speaking() || ModGlobal::SpeakingFlag)
        return false;
    for (const fw::Timer* timer : {controls.ClipTimer, controls.CheckExitTimer})
        if (timer && timer->Enabled())
            return false;
    // The top must match exactly: with HideMP at -2000, a hidden, empty player at -1000 still
    // counts as not at rest.
    if (const fw::MoviePlayer* movie = controls.mp;
        movie && (movie->Visible() || movie->Top() != page.reading().HideMP || movie->hasMovie()))
        return false;
    if (const fw::Canvas* strip = controls.cnVideoControls;
        strip && strip->Top() != parkedStripTop(page))
        return false;
    if (page.reading().RunningIPSAnim)
        return false;
    if (const fw::HTMLViewer* viewer = controls.IP_HTML; viewer && viewer->Enabled())
        return false;
    return ModGlobal::CurFocusControl == 0;
}

void HideHTMLViewer(MediaHost& page) {
    if (fw::HTMLViewer* viewer = page.mediaControls().IP_HTML) {
        viewer->setVisible(false);
        viewer->setTop(kInPageViewerTop);
        viewer->stopMovie();
    }
    page.focusPage();
}

void HideIPFlashViewer(MediaHost& page) {
    const MediaControls& controls = page.mediaControls();
    if (fw::Canvas* frame = controls.cnFlash; frame && frame->Visible()) {
        frame->setVisible(false);
        if (fw::Canvas* second = controls.cnFlashWin)
            second->setVisible(false);
        for (fw::HTMLViewer* viewer : {controls.IP_Flash, controls.IP_FlashWin})
            if (viewer)
                viewer->stopMovie();
    }
    // The four pointers have two different types, so the list names their common base.
    for (fw::Control* c : std::initializer_list<fw::Control*>{
             controls.cnFlash, controls.IP_Flash, controls.cnFlashWin, controls.IP_FlashWin})
        if (c)
            c->setTop(page.reading().HideMP);
    page.focusPage();
}

} // namespace media
