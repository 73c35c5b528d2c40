/*
 * Takes a released click through its guards, marks the hot spot as in use, and sends its Tag to
 * the action for its type. HotSpot_MouseUp owns the shared state around the action: the
 * ButtonInUse text, the cursor and the enabled flag. BookHotSpotActions only routes to the
 * functions that do the work, so another HotSpotActions can take its place without touching the
 * guards. An action must return normally for the exit steps to run.
 */
#include "hotspots/HotSpotClick.h"

#include "app/ModGlobal.h"
#include "app/TaggedControls.h"
#include "book/BookFileCopy.h"
#include "hotspots/ActivityActions.h"
#include "hotspots/MediaActions.h"
#include "hotspots/ReferenceActions.h"
#include "media/BookMediaFiles.h"
#include "media/MediaStop.h"

#include "framework/core/EventLoop.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"
#include "framework/ui/Window.h"

#include <cstdint>

namespace hotspots {

namespace {

// Copies a book file to a folder the reader chooses, with its questions and reports (a
// web-hosted book's copy fetched first).
void copyBookFile(HotSpotHost& page, const std::string& fileName) {
    book::WebFetchState fetch = page.reading().webFetch();
    book::copyFileFromBookFolder(fileName, fetch);
}

} // namespace

void BookHotSpotActions::perform(HotLinkAction action, StaticTextTag& spot,
                                 const std::string& tag) {
    using A = HotLinkAction;
    // HotSpot_MouseUp reports Unsupported itself and does not pass it on. A new action needs a
    // case here as well as a row in the type table.
    switch (action) {
    case A::Definition:
        showDefinitionOf(page_, tag);
        break;
    case A::HtmlPage:
        showHtmlPage(page_, tag);
        break;
    case A::WebLink:
        openWebLink(tag);
        break;
    case A::WordReference:
        openWordReference(tag);
        break;
    case A::Message:
        showMessage(tag);
        break;
    case A::MediaPackage:
        runMediaPackage(page_, spot, tag);
        break;
    case A::Lab:
        runLab(page_, spot, tag);
        break;
    case A::InPlaceVideo:
        playInPlaceVideo(page_, spot, tag);
        break;
    case A::VideoWindow:
        playInVideoWindow(page_, tag);
        break;
    case A::InPlaceShow:
        runInPlaceShow(page_, spot, tag);
        break;
    case A::InPlaceWeb:
        openInPlaceWeb(page_, tag);
        break;
    case A::PageJump:
        jumpToPage(page_, tag);
        break;
    case A::Quiz:
        // The last argument tells takeQuiz whether the bank is enciphered, the one difference
        // between the two quiz types.
        takeQuiz(page_, tag, false);
        break;
    case A::EncipheredQuiz:
        takeQuiz(page_, tag, true);
        break;
    case A::Sound:
    case A::Midi:
        playSound(page_, tag);
        break;
    case A::Copy:
        // Here the file name is the Tag without its last four characters: "notes.txt.CPY" copies
        // "notes.txt".
        copyBookFile(page_, hotLinkArgument(tag));
        break;
    case A::Unsupported:
        break;
    }
}

void HotSpot_MouseUp(HotSpotHost& page, StaticTextTag& spot, int y, HotSpotActions& actions) {
    if (ModGlobal::AuthModeFlag)
        return;
    media::StopSoundVideo(page);
    fw::doEvents();
    // The event pass may have closed the book window, so this is tested before the hot spot or the
    // page view is used.
    if (media::bookWindowGone(page))
        return;
    // The sum is made in 64 bits so that it cannot overflow. With Top -20, y 30 and a bar bottom
    // of 40, the release is at 10 and is ignored.
    if (const std::int64_t releasedAt = std::int64_t{spot.Top()} + y;
        releasedAt < page.pageView().toolbarBottom)
        return;
    if (ModGlobal::BusyFlag)
        return;
    // A copy, so the action keeps the clicked target even if loading another page gives this hot
    // spot a new Tag.
    const std::string tag = spot.Tag();
    // Tested before the hot spot is disabled, so a refused click leaves it usable.
    if (fw::EqualsNoCase(ModGlobal::ButtonInUse, tag))
        return;
    spot.setEnabled(false);
    // Set before the action runs, because a click handled during it is compared with this text.
    ModGlobal::ButtonInUse = tag;
    ModGlobal::CurFocusControl = 0;
    fw::Window& window = page.window();
    window.setMouseCursor(fw::Cursor::Wait);

    const HotLinkAction action = hotLinkAction(hotLinkType(tag));
    if (action == HotLinkAction::Unsupported)
        fw::MsgBox("Unsupported hotspot type: " + fw::shownName(hotLinkTypeAsWritten(tag)));
    else
        actions.perform(action, spot, tag);

    // Reached by supported and unsupported types alike, so the message path also restores the
    // cursor and frees the hot spot.
    window.setMouseCursor(fw::Cursor::Arrow);
    spot.setEnabled(true);
    ModGlobal::ButtonInUse.clear();
}

} // namespace hotspots
