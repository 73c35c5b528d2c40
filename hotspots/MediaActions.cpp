/*
 * Starts sounds and videos for a clicked hot spot. The sound and video-window actions record the
 * file name in curPagename, obtain the book's copy and then pick a player; the in-place action
 * leaves that work to showInPlaceVideo. Both video actions empty ButtonInUse before they start,
 * ahead of the click's own exit.
 */
#include "hotspots/MediaActions.h"

#include "app/ModGlobal.h"
#include "app/TaggedControls.h"
#include "book/BookFiles.h"
#include "hotspots/HotLinkTarget.h"
#include "media/BookMediaFiles.h"
#include "media/InPlaceVideo.h"
#include "media/VideoWindow.h"

#include "framework/media/MoviePlayer.h"
#include "framework/ui/Window.h"

namespace hotspots {

namespace {

// A published book on disk plays its videos in its own video type: the name's last three
// letters become the type ("intro.avi" with "mov" names "intro.mov").
std::string videoName(const std::string& name) {
    // Applied before the file is looked up, so the lookup, curPagename and any failure report use
    // the changed name.
    if (book::isLocalBook() && !ModGlobal::UseTPFConfig && !ModGlobal::VideoType.empty())
        return withLastThree(name, ModGlobal::VideoType);
    return name;
}

} // namespace

void playSound(HotSpotHost& page, const std::string& tag) {
    page.reading().curPagename = tag;
    const auto file = media::cachedBookFile(page, tag, media::EmptyCopy::Refetch);
    fw::MoviePlayer* player = page.mediaControls().mp;
    // The player starts only after open succeeds; a missing file, a missing player or a failed
    // open leaves silence.
    if (file && file->exists() && player && player->open(file->absolutePath()))
        player->play();
}

void playInVideoWindow(HotSpotHost& page, const std::string& tag) {
    ModGlobal::ButtonInUse.clear();
    const std::string name = videoName(tag);
    page.reading().curPagename = name;
    const auto video = media::cachedBookFile(page, name, media::EmptyCopy::Refetch);
    // Must follow the lookup and precede the report and the players, which need a window that is
    // still there.
    if (media::bookWindowGone(page))
        return;
    if (!video || !video->exists() || !media::endsLikeName(*video, name)) {
        media::reportUnplayableVideo(name);
        return;
    }
    // The hard-disk choice is tested first, so it wins when both options are set.
    if (ModGlobal::RunVideoFromHDFlag) {
        media::playInVideoWindow(page.bookWindowView(),
                                 media::documentsCopyOf(*video).absolutePath());
    } else if (ModGlobal::PlayVideoExternal) {
        media::playVideoOutside(page.bookWindowView(), *video);
    } else {
        media::playInVideoWindow(page.bookWindowView(), video->absolutePath());
        page.window().Refresh(true);
    }
}

void playInPlaceVideo(HotSpotHost& page, StaticTextTag& spot, const std::string& tag) {
    ModGlobal::ButtonInUse.clear();
    media::showInPlaceVideo(page, tag);
    // The click's exit enables the hot spot too; doing it twice has no further effect.
    spot.setEnabled(true);
}

} // namespace hotspots
