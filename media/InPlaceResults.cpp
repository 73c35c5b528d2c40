/*
 * Moves an in-page activity's result from the clipboard into the tracking record. The timer's
 * enabled state marks that a result is still awaited.
 */
#include "media/InPlaceResults.h"

#include "tracking/ClipboardResults.h"

#include "framework/services/Services.h"
#include "framework/ui/Timer.h"
#include "framework/ui/Window.h"
#include "framework/web/HtmlViewer.h"

namespace media {

namespace {

bool resultOnClipboard() {
    return tracking::isClipboardResultsRecord(fw::services().clipboard().text());
}

} // namespace

void CheckExitTimer_Action(MediaHost& page) {
    if (!resultOnClipboard())
        return;
    // Switched off before the filing, so that no tick during it takes the same result again.
    if (fw::Timer* timer = page.mediaControls().CheckExitTimer)
        timer->setEnabled(false);
    CloseAndSaveInPlace(page);
}

void CloseAndSaveInPlace(MediaHost& page) {
    fw::Window& window = page.window();
    window.setMouseCursor(fw::Cursor::Wait);
    tracking::takeActivityResults(tracking::ActivityResultsWatch::InPlace);
    if (fw::HTMLViewer* viewer = page.mediaControls().IP_HTML)
        viewer->setTop(-1000);
    window.setMouseCursor(fw::Cursor::Arrow);
}

void takePendingInPlaceResult(MediaHost& page) {
    // With the timer off no result is awaited, and the clipboard is left alone.
    const fw::Timer* timer = page.mediaControls().CheckExitTimer;
    if (timer && timer->Enabled())
        CheckExitTimer_Action(page);
}

} // namespace media
