/*
 * Plays a video inside the page, over the rectangle its box file gives. showInPlaceVideo runs the
 * whole path: it reads the box file, settles the video's name, gets the file, places the player
 * and scrolls, then either hands the video outside or opens and starts it. It records its progress
 * in the page's shared state, first empty rows and the box file's name, later the real rows and
 * the video's name, so a run that stops early leaves the state of the step it reached.
 */
#include "media/InPlaceVideo.h"

#include "app/ModGlobal.h"
#include "book/BookFiles.h"
#include "book/OverlayPlacement.h"
#include "media/BookMediaFiles.h"
#include "media/InPlaceBoxFile.h"
#include "media/VideoWindow.h"

#include "framework/controls/Canvas.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/Slider.h"
#include "framework/media/MoviePlayer.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"

namespace media {

namespace {

// The slider's maximum for the video: the length of the last row of the video information whose
// name matches, whole names or, with `byStem`, names without their last four characters.
void setSliderMaximum(const MediaHost& page, const std::string& name, bool byStem) {
    fw::ListBox* info = page.mediaControls().lbVidInfo;
    fw::Slider* slider = page.mediaControls().slMovie;
    if (!info || !slider)
        return;
    // The four characters are a dot and three letters, so by stem "intro.mp4" and "intro.mov" both
    // match as "intro". Without a match the slider keeps its maximum.
    const auto key = [byStem](const std::string& text) {
        return byStem ? fw::Left(text, fw::Len(text) - 4) : text;
    };
    for (int row = 0; row < info->ListCount(); ++row)
        if (fw::EqualsNoCase(key(info->Cell(row, 0)), key(name)))
            slider->setMaximum(book::wholePixels(fw::Val(info->Cell(row, 1))));
}

void placePlayer(fw::MoviePlayer& player, const fw::Rect& place) {
    player.setLeft(place.left);
    player.setTop(place.top);
    player.setWidth(place.width);
    player.setHeight(place.height);
}

} // namespace

InPlaceMoviePlace placeInPlaceMovie(const fw::Rect& box, int fixRes, fw::Point pageOrigin) {
    const double f = fixRes;
    const auto whole = [](double value) { return book::wholePixels(value); };
    InPlaceMoviePlace place;
    // Box 10, 20, 320 x 240 at scale 2 with the origin at 0, 50 gives a player at 20, 90 of 640 x
    // 511 (480 + 30 + 1), and a strip top of 90 + 511 - 30 + 5 = 576.
    place.player = {whole(box.left * f + pageOrigin.x), whole(box.top * f + pageOrigin.y),
                    whole(box.width * f), whole(box.height * f + 15 * f) + 1};
    place.stripTop = whole(place.player.top + double(place.player.height) - 15 * f + 5);
    return place;
}

std::optional<int> scrollToInPlaceBox(const fw::Rect& box, int fixRes, int buttonbarHeight,
                                      int scrollValue) {
    // A box top of 100 at scale 2 under a bar of 60 wants 140: a scroll value of 200 goes back to
    // 140, while 120 stays, since the value is only ever lowered.
    const double wanted = double(box.top) * fixRes - buttonbarHeight;
    if (wanted < scrollValue)
        return book::wholePixels(wanted);
    return std::nullopt;
}

std::string inPlaceVideoName(const std::string& boxFileName, const std::string& videoField) {
    if (!ModGlobal::UseTPFConfig && !ModGlobal::VideoType.empty())
        return withLastThree(boxFileName, ModGlobal::VideoType);
    return videoField;
}

void reportUnplayableVideo(const std::string& name) {
    fw::MsgBox("This video cannot be played: " + fw::shownName(name));
}

void playVideoOutside(const tools::BookWindowView* book, const fw::FolderItem& video) {
    if (!book::isLocalBook() || !showBookVideoOnDesktop(video))
        playInVideoWindow(book, video.absolutePath());
}

void showInPlaceVideo(MediaHost& page, const std::string& boxFileName) {
    // Emptied first, so that a run which fails below does not leave an earlier box's rows in the
    // working table.
    page.setRecordRows({});
    page.reading().curPagename = boxFileName;
    const auto boxFile = bookFolderFile(boxFileName);
    const auto rows = boxFile ? readInPlaceBoxRows(*boxFile) : std::nullopt;
    const MediaControls& controls = page.mediaControls();
    fw::MoviePlayer* player = controls.mp;
    if (!rows) {
        reportUnplayableVideo(boxFileName);
        return;
    }
    if (!player || !page.pageView().page)
        return;
    const InPlaceBoxRow& row = rows->front();
    // Checked before the rows are stored, so a damaged box leaves the working table empty.
    if (const std::string problem = boxPlaceProblem(row); !problem.empty()) {
        fw::MsgBox(damagedBoxText("This video cannot be played", boxFileName, problem));
        return;
    }
    page.setRecordRows(*rows);
    const std::string name = inPlaceVideoName(boxFileName, row[5]);
    page.reading().curPagename = name;
    const auto video = cachedBookFile(page, name, EmptyCopy::Refetch);
    // The book window may have gone while the video was fetched; its controls must not be touched
    // after that, so the run ends without a message.
    if (bookWindowGone(page))
        return;
    player->setControllerVisible(false);
    if (!video || !video->exists() || !endsLikeName(*video, name)) {
        reportUnplayableVideo(name.empty() ? boxFileName : name);
        return;
    }
    const bool fromHardDisk = ModGlobal::RunVideoFromHDFlag;
    const fw::FolderItem movie = fromHardDisk ? documentsCopyOf(*video) : *video;

    // The player over the box, the box scrolled into view below the tool bar; the scroll empties
    // the player, so the movie is set after it.
    const fw::Rect box = inPlaceBoxOf(row);
    const int f = ModGlobal::fixRes;
    // Worked out afresh at each call, because scrolling moves the page origin and with it the
    // player's place.
    const auto place = [&] { return placeInPlaceMovie(box, f, page.pageView().pageOrigin()); };
    placePlayer(*player, place().player);
    const PageView view = page.pageView();
    if (const auto value = view.scrollValue
                               ? scrollToInPlaceBox(box, f, view.toolbarHeight, *view.scrollValue)
                               : std::nullopt) {
        page.setScrollValue(*value);
        placePlayer(*player, place().player);
    }

    // A copy run from the hard disk takes precedence over playing outside. The page has already
    // been scrolled to the box by now.
    if (!fromHardDisk && ModGlobal::PlayVideoExternal) {
        playVideoOutside(page.bookWindowView(), *video);
        return;
    }
    // Set before the opening so that a later failure is reported too; the name is captured by
    // value because the handler can outlive this call.
    player->OpenFailed = [name](const std::string&) { reportUnplayableVideo(name); };
    // The player shows before its movie is set, so that the movie's picture has its view from
    // the start.
    player->setVisible(true);
    if (!player->open(movie.absolutePath())) {
        player->setVisible(false);
        reportUnplayableVideo(name);
        return;
    }
    if (ModGlobal::ShowVideoController) {
        player->setPosition(0);
        if (fw::Slider* slider = controls.slMovie)
            slider->setValue(0);
        // A video from the book folder is looked up by stem, so its row matches whatever ending
        // inPlaceVideoName gave it; a Documents copy needs the whole name.
        setSliderMaximum(page, name, !fromHardDisk);
        if (fw::Canvas* strip = controls.cnVideoControls) {
            strip->setLeft(player->Left());
            strip->setTop(place().stripTop);
        }
    }
    player->play();
}

} // namespace media
