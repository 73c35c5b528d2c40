#include "hotspots/MediaActions.h"

#include "app/ModGlobal.h"
#include "app/TaggedControls.h"
#include "book/BookFiles.h"
#include "book/OverlayPlacement.h"
#include "hotspots/BookMediaFiles.h"
#include "hotspots/HotLinkTarget.h"
#include "media/InPlaceBoxFile.h"
#include "media/VideoWindow.h"

#include "framework/Strings.h"
#include "framework/Window.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/ScrollBar.h"
#include "framework/controls/Slider.h"
#include "framework/media/MoviePlayer.h"

namespace hotspots {

namespace {

// A published book on disk plays its videos in its own video type: the name's last three
// letters become the type ("intro.avi" with "mov" names "intro.mov").
std::string videoName(const std::string& name) {
    if (book::isLocalBook() && !ModGlobal::UseTPFConfig && !ModGlobal::VideoType.empty())
        return withLastThree(name, ModGlobal::VideoType);
    return name;
}

// The video file ends in the name's three letters (case ignored): a name that found a file of
// another kind through its case-blind look-up plays nothing.
bool endsLikeName(const fw::FolderItem& file, const std::string& name) {
    return fw::Uppercase(fw::Right(file.absolutePath(), 3)) == fw::Uppercase(fw::Right(name, 3));
}

// A video handed to the desktop's player: a book on disk's own file goes there; a web-hosted
// book's copy came from the network, so it plays in the video window instead.
void playOutside(const fw::FolderItem& video) {
    if (!book::isLocalBook() || !showBookFileOnDesktop(video))
        media::playInVideoWindow(video.absolutePath());
}

// The slider's maximum for the video: the length of the last row of the video information whose
// name matches, whole names or, with `byStem`, names without their point and extension.
void setSliderMaximum(const HotSpotPage& page, const std::string& name, bool byStem) {
    fw::ListBox* info = page.lbVidInfo();
    fw::Slider* slider = page.slMovie();
    if (!info || !slider)
        return;
    const auto key = [byStem](const std::string& text) {
        return byStem ? fw::Left(text, fw::Len(text) - 4) : text;
    };
    for (int row = 0; row < info->ListCount(); ++row)
        if (fw::EqualsNoCase(key(info->Cell(row, 0)), key(name)))
            slider->setMaximum(book::wholePixels(fw::Val(info->Cell(row, 1))));
}

} // namespace

void playSound(HotSpotPage& page, const std::string& tag) {
    page.setCurrentPageName(tag);
    const auto file = cachedBookFile(page, tag, EmptyCopy::Refetch);
    fw::MoviePlayer* player = page.mp();
    if (file && file->exists() && player && player->open(file->absolutePath()))
        player->play();
}

void playInVideoWindow(HotSpotPage& page, const std::string& tag) {
    ModGlobal::ButtonInUse.clear();
    const std::string name = videoName(tag);
    page.setCurrentPageName(name);
    const auto video = cachedBookFile(page, name, EmptyCopy::Refetch);
    if (!video || !video->exists() || !endsLikeName(*video, name))
        return;
    if (ModGlobal::RunVideoFromHDFlag) {
        const auto copy = documentsCopyOf(*video);
        media::playInVideoWindow(copy ? copy->absolutePath() : std::string());
    } else if (ModGlobal::PlayVideoExternal) {
        playOutside(*video);
    } else {
        media::playInVideoWindow(video->absolutePath());
        page.window().Refresh(true);
    }
}

void playInPlaceVideo(HotSpotPage& page, StaticTextTag& spot, const std::string& tag) {
    ModGlobal::ButtonInUse.clear();
    fillRecordTable(page, {});
    page.setCurrentPageName(tag);
    const auto boxFile = bookFolderFile(tag);
    const auto rows = boxFile ? media::readInPlaceBoxRows(*boxFile) : std::nullopt;
    fw::MoviePlayer* player = page.mp();
    const fw::Canvas* pageCanvas = page.Page();
    if (!rows || !player || !pageCanvas) {
        spot.setEnabled(true);
        return;
    }
    fillRecordTable(page, *rows);
    const media::InPlaceBoxRow& row = rows->front();
    const std::string name = !ModGlobal::UseTPFConfig && !ModGlobal::VideoType.empty()
                                 ? withLastThree(tag, ModGlobal::VideoType)
                                 : row[5];
    page.setCurrentPageName(name);
    const auto video = cachedBookFile(page, name, EmptyCopy::Refetch);
    player->setControllerVisible(false);
    if (!video || !endsLikeName(*video, name) || !video->exists()) {
        spot.setEnabled(true);
        return;
    }
    const bool fromHardDisk = ModGlobal::RunVideoFromHDFlag;
    const auto movie = fromHardDisk ? documentsCopyOf(*video) : video;

    // The player over the box, the box scrolled into view below the tool bar.
    const fw::Rect box = media::inPlaceBoxOf(row);
    const int f = ModGlobal::fixRes;
    const auto placeTop = [&] {
        return book::wholePixels(double(box.top) * f + pageCanvas->Top());
    };
    player->setLeft(book::wholePixels(double(box.left) * f + pageCanvas->Left()));
    player->setTop(placeTop());
    player->setWidth(book::wholePixels(double(box.width) * f));
    player->setHeight(book::wholePixels(double(box.height) * f + 15 * f));
    player->setHeight(player->Height() + 1);
    const fw::Canvas* bar = page.buttonbar();
    const double intoView = double(box.top) * f - (bar ? bar->Height() : 0);
    if (fw::ScrollBar* scroll = page.VScroll(); scroll && intoView < scroll->Value()) {
        scroll->setValue(book::wholePixels(intoView));
        player->setTop(placeTop());
    }

    if (!fromHardDisk && ModGlobal::PlayVideoExternal) {
        playOutside(*video);
        return;
    }
    // The movie is set after the scroll, which empties the player.
    if (movie)
        player->open(movie->absolutePath());
    if (ModGlobal::ShowVideoController) {
        player->setPosition(0);
        if (fw::Slider* slider = page.slMovie())
            slider->setValue(0);
        setSliderMaximum(page, name, !fromHardDisk);
        if (fw::Canvas* strip = page.cnVideoControls()) {
            strip->setLeft(player->Left());
            strip->setTop(player->Top() + player->Height() - 15 * f + 5);
        }
    }
    player->setVisible(true);
    player->play();
    spot.setEnabled(true);
}

} // namespace hotspots
