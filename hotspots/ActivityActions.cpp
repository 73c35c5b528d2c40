#include "hotspots/ActivityActions.h"

#include "app/ModGlobal.h"
#include "app/TaggedControls.h"
#include "book/BookFiles.h"
#include "book/OverlayPlacement.h"
#include "hotspots/ActivityFiles.h"
#include "hotspots/BookMediaFiles.h"
#include "hotspots/HotLinkTarget.h"
#include "media/FlashVidrel.h"
#include "media/InPlaceBoxFile.h"

#include "framework/EventLoop.h"
#include "framework/Services.h"
#include "framework/StandardFolders.h"
#include "framework/Strings.h"
#include "framework/TextStreams.h"
#include "framework/Timer.h"
#include "framework/Window.h"
#include "framework/controls/Canvas.h"
#include "framework/controls/ScrollBar.h"
#include "framework/web/HtmlViewer.h"

#include <vector>

namespace hotspots {

namespace {

constexpr const char* kPackagePlayer = "MacXVidrel";
constexpr const char* kLabPlayer = "MacTrelvo";

// What an outside player is handed: the record put on the clipboard first, then the player
// started with its arguments; with `clipTimer` the book window's clip timer waits for the result
// the player leaves on the clipboard.
struct HandOff {
    std::string player;
    std::string record;
    std::vector<std::string> arguments;
    bool clipTimer = false;
};

void handOffToPlayer(HotSpotPage& page, const HandOff& handOff) {
    const std::string needs = "This activity needs the player " + handOff.player;
    if (!book::isLocalBook()) {
        fw::MsgBox(needs + ", which runs only from a book on this computer.");
        return;
    }
    const auto folder = ModGlobal::bookFolder();
    const auto player = bookFolderFile(handOff.player);
    if (!folder || !player || !player->exists()) {
        fw::MsgBox(needs + ", which is not in the book folder.");
        return;
    }
    fw::services().clipboard().setText(handOff.record);
    fw::doEvents();
    fw::doEvents();
    fw::Timer* clipTimer = handOff.clipTimer ? page.ClipTimer() : nullptr;
    if (clipTimer)
        clipTimer->setEnabled(true);
    if (!fw::services().launcher().launch(player->absolutePath(), handOff.arguments,
                                          folder->absolutePath())) {
        if (clipTimer)
            clipTimer->setEnabled(false);
        fw::MsgBox("The player " + handOff.player + " could not be started.");
    }
}

// The page that frames a movie without a page of its own, written whole into the Temporary
// folder as "study.htm" (the report and the study guide use the same file). "" when it could not
// be written.
std::string writeActivityFramePage(const std::string& page) {
    const auto temporary = fw::SpecialFolder::Temporary();
    const auto file = temporary ? temporary->child("study.htm") : std::nullopt;
    if (!file ||
        !fw::writeTextFile(file->absolutePath(), page + fw::EndOfLine(), fw::Encoding::Windows1252))
        return {};
    return file->absolutePath();
}

// A movie of the book folder in the activity window, at the size its book, title and name ask
// for: its own page (the movie's name with "htm") when the book has one, else the frame page.
// A reference that is no movie (the marker file "nosuchfile") shows nothing.
void runActivityWindow(const fw::FolderItem& movie) {
    if (!fw::EndsWithNoCase(movie.absolutePath(), "swf"))
        return;
    const std::string name = movie.name();
    const SizeMarker marker = sizeMarker(name);
    const FrameSize viewer =
        activityFrameSize(ModGlobal::UseTPFConfig, ModGlobal::TitleID, name, marker);
    const auto ownPage = bookFolderFile(withLastThree(name, "htm"));
    std::string shown;
    if (ownPage && ownPage->exists()) {
        shown = ownPage->absolutePath();
    } else {
        const std::string framePage = activityFramePage(activityPageSize(viewer, marker),
                                                        ModGlobal::TitleID, movie.urlPath());
        // The page is kept as the record of what ran; the viewer plays the movie itself, which
        // fills it at the frame size (a movie inside another page's frame does not play).
        writeActivityFramePage(framePage);
        shown = movie.absolutePath();
    }
    media::showActivity(shown, viewer.width, viewer.height);
}

// The end of the package and lab actions: the stop flag cleared, the hot spot usable again.
void closePlayerAction(HotSpotPage& page, StaticTextTag& spot) {
    page.setWebDownloadStopped(false);
    spot.setEnabled(true);
}

// The Flash show over the page: the in-place viewer plays it at the box (one pixel up), its frame
// one pixel above and 15 - 6 pixels taller; a box reaching above the tool bar's bottom edge runs
// off the page. The clipboard is emptied before the in-place timer starts, so only a result left
// from now on ends the show.
void playInPlaceFlash(HotSpotPage& page, const fw::FolderItem& show,
                      const media::InPlaceBoxRow& row) {
    fw::HTMLViewer* viewer = page.IP_Flash();
    fw::Canvas* frame = page.cnFlash();
    const fw::Canvas* canvas = page.Page();
    if (!viewer || !frame || !canvas)
        return;
    viewer->stopMovie();
    viewer->setActivityViewer(true);
    viewer->LoadPage(show.absolutePath());

    const fw::Rect box = media::inPlaceBoxOf(row);
    const double f = ModGlobal::fixRes;
    const auto whole = [](double value) { return book::wholePixels(value); };
    const int left = whole(box.left * f + canvas->Left());
    viewer->setBounds(left, whole(box.top * f + canvas->Top() - f), whole(box.width * f),
                      whole(box.height * f));
    frame->setBounds(left, whole(box.top * f + canvas->Top() - 1), whole(box.width * f),
                     whole(box.height * f + 15 * f - 6));
    const fw::Canvas* bar = page.buttonbar();
    if (bar && frame->Top() < bar->Top() + bar->Height()) {
        frame->setTop(page.parkedTop());
        viewer->setTop(page.parkedTop());
    }
    fw::services().clipboard().clear();
    if (fw::Timer* timer = page.CheckExitTimer())
        timer->setEnabled(true);
    frame->setVisible(true);
    frame->Refresh(true);
}

// The show's package handed to "MacXVidrel" with the box's place on the screen: the page is
// scrolled (and the book window stretched when the box is taller than it) so that the box is in
// view. A web-hosted book whose server lacked the show fetches the box file, the package and its
// assets first.
void runPackagedShow(HotSpotPage& page, const std::string& tag, const media::InPlaceBoxRow& row) {
    const bool fetchPackage = !book::isLocalBook() && page.swfNotFound();
    const std::string package = withLastThree(fetchPackage ? tag : page.currentPageName(), "kvs");
    if (fetchPackage) {
        page.setCurrentPageName(tag);
        cachedBookFile(page, tag, EmptyCopy::Refetch);
        const auto packageFile = cachedBookFile(page, package, EmptyCopy::Refetch);
        for (const std::string& asset : packageAssetNames(bookFileText(packageFile)))
            cachedBookFile(page, asset, EmptyCopy::Keep);
    }

    fw::Window& window = page.window();
    const fw::Canvas* canvas = page.Page();
    const fw::Canvas* bar = page.buttonbar();
    fw::ScrollBar* scroll = page.VScroll();
    if (!canvas)
        return;
    const fw::Rect box = media::inPlaceBoxOf(row);
    const int f = ModGlobal::fixRes;
    const int barHeight = bar ? bar->Height() : 0;
    const auto whole = [](double value) { return book::wholePixels(value); };
    const int left = whole(double(box.left) + window.Left() + page.pageLeftOffset());
    const auto screenTop = [&] {
        return whole(double(box.top) + window.Top() + canvas->Top() +
                     ModGlobal::HotSpotTopAdjustment);
    };
    const int scrollTarget = whole(double(box.top) * f - barHeight);
    const auto scrollToBox = [&] {
        if (scroll)
            scroll->setValue(scrollTarget);
    };
    int top = screenTop();
    if (scroll && scrollTarget < scroll->Value()) {
        scrollToBox();
        top = screenTop();
    }
    const int height = whole(double(box.height) + 15 * f);
    if (height + barHeight < window.Height()) {
        if (window.Height() - top - height <= 0) {
            scrollToBox();
            fw::doEvents();
            top = screenTop();
            fw::doEvents();
        }
    } else {
        window.setTop(page.orgPageTop());
        window.setHeight(ModGlobal::ScreenHeight - window.Top());
        scrollToBox();
        top = screenTop();
    }
    handOffToPlayer(page, {kPackagePlayer,
                           inPlaceHandOffRecord(left, top, height - 4, box.width - 4, package),
                           {},
                           false});
}

} // namespace

void runMediaPackage(HotSpotPage& page, StaticTextTag& spot, const std::string& tag) {
    const std::string movieName = withLastThree(tag, "swf");
    page.setCurrentPageName(movieName);
    ModGlobal::CurMediaTitle = "TesselPublish";
    page.setWebDownloadStopped(false);
    auto movie = cachedBookFile(page, movieName, EmptyCopy::Keep);

    // A web-hosted book whose server lacks the movie: the package and its assets come instead.
    const bool packageStep = !book::isLocalBook() && !(movie && movie->exists());
    if (packageStep && !page.webDownloadStopped()) {
        page.setCurrentPageName(tag);
        const auto package = cachedBookFile(page, tag, EmptyCopy::Refetch);
        if (!page.webDownloadStopped())
            for (const std::string& asset : packageAssetNames(bookFileText(package)))
                cachedBookFile(page, asset, EmptyCopy::Refetch, true);
    }
    if (page.webDownloadStopped()) {
        closePlayerAction(page, spot);
        return;
    }
    if (packageStep)
        movie = bookFolderFile("nosuchfile");
    if (movie && movie->exists()) {
        runActivityWindow(*movie);
    } else {
        page.setCurrentPageName(kPackagePlayer);
        handOffToPlayer(page, {kPackagePlayer, tag, {tag}, true});
    }
    closePlayerAction(page, spot);
}

void runLab(HotSpotPage& page, StaticTextTag& spot, const std::string& tag) {
    page.setCurrentPageName(tag);
    if (const auto lab = bookFolderFile(tag); lab && lab->exists()) {
        page.setCurrentPageName(kLabPlayer);
        handOffToPlayer(page, {kLabPlayer, tag, {tag}, true});
    }
    closePlayerAction(page, spot);
}

void runInPlaceShow(HotSpotPage& page, StaticTextTag& spot, const std::string& tag) {
    page.setRunningIPSAnim(true);
    fillRecordTable(page, {});
    page.setCurrentPageName(tag);
    const auto boxFile = bookFolderFile(tag);
    const auto rows =
        boxFile && boxFile->exists() ? media::readInPlaceBoxRows(*boxFile) : std::nullopt;
    if (!rows)
        return;
    fillRecordTable(page, *rows);
    const media::InPlaceBoxRow& row = rows->front();
    const std::string showName = withLastThree(row[5], "swf");
    page.setCurrentPageName(showName);
    const auto show = cachedBookFile(page, showName, EmptyCopy::Refetch);
    if (show && show->exists())
        playInPlaceFlash(page, *show, row);
    else
        runPackagedShow(page, tag, row);
    spot.setEnabled(true);
}

} // namespace hotspots
