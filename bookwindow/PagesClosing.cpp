// Closing the book window: refused while authoring; otherwise the author settings, authoring
// mode, the message and activity windows, temporary video copies, and the shut-down (bookmark,
// media, timers).
#include "bookwindow/Pages.h"

#include "app/App.h"
#include "app/ModGlobal.h"
#include "framework/files/FolderItem.h"
#include "framework/services/Services.h"
#include "framework/ui/Timer.h"
#include "media/InPlaceResults.h"
#include "media/MediaWindows.h"
#include "tracking/TrackingWindows.h"

bool Pages::Event_CancelClose(bool) {
    if (ModGlobal::AuthModeFlag) {
        fw::MsgBox(App::kAuthoringQuitMessage);
        return true;
    }
    return false;
}

void Pages::Event_Close() {
    if (ModGlobal::TitleID.empty())
        return;
    if (ModGlobal::UseTPFConfig)
        WriteAuthorSettings();
    // A book window closing while authoring (the quit was not asked) keeps the page's hot links
    // and ends authoring, asking nobody.
    endAuthoringForQuit(true);
    if (ShowingSendMessage)
        tracking::closeSendMessage();
    ModGlobal::PagesIsClosed = true;
    if (ModGlobal::ExitNowFlag)
        return;
    if (ModGlobal::FlashVidrelVisible)
        media::closeFlashVidrel();
    for (const std::string& path : ModGlobal::DelVideoFiles) {
        const auto file = fw::GetFolderItem(path);
        if (file && file->exists()) {
            file->setLocked(false);
            file->remove();
        }
    }
    ShutDownAll();
}

void Pages::ShutDownAll() {
    if (ModGlobal::TitleID.empty())
        return;
    // A result an in-place activity left just before the end is still filed.
    media::takePendingInPlaceResult(*this);
    if (ModGlobal::AllowBookMarks)
        WriteBookMarkPage();
    ModGlobal::ShutDownAllFlag = true;
    StopSoundVideo();
    for (fw::Timer* t : {CheckExitTimer(), ClipTimer()}) {
        if (t)
            t->setEnabled(false);
    }
    setPollTimerEnabled(false);
}
