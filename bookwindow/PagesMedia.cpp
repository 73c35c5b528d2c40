// Stopping the media of the book window before another action: speech, the in-page movie, the
// in-place viewers, a running web download, and the activity timers.
#include "bookwindow/Pages.h"

#include "app/ModGlobal.h"
#include "book/BookFiles.h"
#include "framework/EventLoop.h"
#include "framework/Services.h"
#include "framework/Timer.h"
#include "framework/controls/Canvas.h"
#include "framework/media/MoviePlayer.h"
#include "framework/web/HtmlViewer.h"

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
        if (fw::HTMLViewer* viewer = IP_HTML())
            viewer->setVisible(false);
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
    }
    for (fw::Control* c :
         std::initializer_list<fw::Control*>{cnFlash(), IP_Flash(), cnFlashWin(), IP_FlashWin()}) {
        if (c)
            c->setTop(HideMP);
    }
    if (fw::Canvas* page = Page())
        page->SetFocus();
}
