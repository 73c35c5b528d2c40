#include "hotspots/ActivityActions.h"

#include "app/ModGlobal.h"
#include "app/TaggedControls.h"
#include "book/BookFiles.h"
#include "book/OverlayPlacement.h"
#include "hotspots/ActivityFiles.h"
#include "hotspots/HotLinkTarget.h"
#include "media/BookMediaFiles.h"
#include "media/FlashVidrel.h"
#include "media/InPlaceBoxFile.h"
#include "media/InPlaceWebBox.h"

#include "framework/core/EventLoop.h"
#include "framework/files/StandardFolders.h"
#include "framework/files/TextStreams.h"
#include "framework/plugins/UrlEncoding.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"
#include "framework/ui/Timer.h"
#include "framework/ui/Window.h"
#include "framework/web/HtmlViewer.h"

#include <vector>

namespace hotspots {

namespace {

constexpr const char* kPackagePlayer = "MacXVidrel";
constexpr const char* kLabPlayer = "MacTrelvo";
constexpr const char* kShowCannotBePlayed = "This show cannot be played";

// What an outside player is handed: the record put on the clipboard first, then the player
// started with its arguments; with `clipTimer` the book window's clip timer waits for the result
// the player leaves on the clipboard.
struct HandOff {
    std::string player;
    std::string record;
    std::vector<std::string> arguments;
    bool clipTimer = false;
};

void handOffToPlayer(HotSpotHost& page, const HandOff& handOff) {
    const std::string needs = "This activity needs the player " + handOff.player;
    if (!book::isLocalBook()) {
        fw::MsgBox(needs + ", which runs only from a book on this computer.");
        return;
    }
    const auto folder = ModGlobal::bookFolder();
    const auto player = media::bookFolderFile(handOff.player);
    if (!folder || !player || !player->exists()) {
        fw::MsgBox(needs + ", which is not in the book folder.");
        return;
    }
    fw::services().clipboard().setText(handOff.record);
    fw::doEvents();
    fw::doEvents();
    // The events may have closed the book window: nothing is launched for a closed book.
    if (media::bookWindowGone(page))
        return;
    fw::Timer* clipTimer = handOff.clipTimer ? page.mediaControls().ClipTimer : nullptr;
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
// A reference that is no movie (the marker file "nosuchfile") shows nothing; a damaged movie
// shows that it cannot be played, and a name whose size marker asks for more than a window can
// show is refused with a message. Until the activity's first frame the window shows the book
// window's background colour.
void runActivityWindow(HotSpotHost& page, const fw::FolderItem& movie) {
    if (!fw::EndsWithNoCase(movie.absolutePath(), "swf"))
        return;
    const std::string name = movie.name();
    const SizeMarker marker = sizeMarker(name);
    if (const std::string past = book::sizePastWindow(marker.width, marker.height); !past.empty()) {
        fw::MsgBox("This activity cannot be shown: its name asks for a page " + past + ".");
        return;
    }
    const FrameSize viewer =
        activityFrameSize(ModGlobal::UseTPFConfig, ModGlobal::TitleID, name, marker);
    const auto background = page.window().BackColor();
    const tools::BookWindowView* book = page.bookWindowView();
    const auto ownPage = media::bookFolderFile(withLastThree(name, "htm"));
    if (ownPage && ownPage->exists()) {
        media::showActivity(book, ownPage->absolutePath(), viewer.width, viewer.height, background);
        return;
    }
    // A movie the player cannot be given shows, in place of the frame page, that it cannot be
    // played, and leaves no result to watch for.
    if (!fw::HTMLViewer::isPlayableMovie(movie.absolutePath())) {
        media::showActivity(book, movie.absolutePath(), viewer.width, viewer.height, background);
        return;
    }
    const FrameSize pageSize = activityPageSize(viewer, marker);
    // The page written names the movie by its address on this computer; the page shown names it
    // beside itself, so that the viewer serves the movie from the book folder.
    writeActivityFramePage(activityFramePage(pageSize, ModGlobal::TitleID, movie.urlPath()));
    media::showActivityPage(
        book, activityWindowFramePage(pageSize, ModGlobal::TitleID, fw::EncodeURLComponent(name)),
        movie.absolutePath(), viewer.width, viewer.height, background);
}

// The end of the package and lab actions: the stop flag cleared, the hot spot usable again.
void closePlayerAction(HotSpotHost& page, StaticTextTag& spot) {
    page.reading().StopWebDownload = false;
    spot.setEnabled(true);
}

// The Flash show over the page: the in-place viewer plays it at the box (one pixel up), its frame
// one pixel above and 15 - 6 pixels taller; a box reaching above the tool bar's bottom edge runs
// off the page. The clipboard is emptied before the in-place timer starts, so only a result left
// from now on ends the show.
void playInPlaceFlash(HotSpotHost& page, const fw::FolderItem& show,
                      const media::InPlaceBoxRow& row) {
    fw::HTMLViewer* viewer = page.mediaControls().IP_Flash;
    if (!viewer || !page.mediaControls().cnFlash || !page.pageView().page)
        return;
    media::prepareInPlaceViewer(page, *viewer);
    viewer->LoadPage(show.absolutePath());

    const fw::Rect box = media::inPlaceBoxOf(row);
    const double f = ModGlobal::fixRes;
    const auto whole = [](double value) { return book::wholePixels(value); };
    const media::PageView view = page.pageView();
    const fw::Point origin = view.pageOrigin();
    const int left = whole(box.left * f + origin.x);
    media::InPlaceWebPlacement place;
    place.viewer = {left, whole(box.top * f + origin.y - f), whole(box.width * f),
                    whole(box.height * f)};
    place.frame = {left, whole(box.top * f + origin.y - 1), whole(box.width * f),
                   whole(box.height * f + 15 * f - 6)};
    place.offPage = place.frame.top < view.toolbarBottom;
    media::openInPlaceBox(page, place);
}

// The show's package handed to "MacXVidrel" with the box's place on the screen: the page is
// scrolled (and the book window stretched when the box is taller than it) so that the box is in
// view. A web-hosted book whose server lacked the show fetches the box file, the package and its
// assets first. A show without its package says which file is missing and hands nothing over.
void runPackagedShow(HotSpotHost& page, const std::string& tag, const media::InPlaceBoxRow& row) {
    const bool fetchPackage = !book::isLocalBook() && page.reading().SWFNotFound;
    const std::string package =
        withLastThree(fetchPackage ? tag : page.reading().curPagename, "kvs");
    if (fetchPackage) {
        page.reading().curPagename = tag;
        media::cachedBookFile(page, tag, media::EmptyCopy::Refetch);
        const auto packageFile = media::cachedBookFile(page, package, media::EmptyCopy::Refetch);
        for (const std::string& asset : packageAssetNames(media::bookFileText(packageFile)))
            media::cachedBookFile(page, asset, media::EmptyCopy::Keep);
        if (media::bookWindowGone(page))
            return;
    }
    // Neither the show nor its package: the reader is told which file is missing, not sent to
    // look for the player.
    if (const auto packageFile = media::bookFolderFile(package);
        !packageFile || !packageFile->exists()) {
        fw::MsgBox(std::string(kShowCannotBePlayed) + ": its file " +
                   fw::shownName(withLastThree(row[5], "swf")) + " (or its package " +
                   fw::shownName(package) + ") " +
                   (book::isLocalBook() ? "is not in the book folder." : "could not be fetched."));
        return;
    }

    fw::Window& window = page.window();
    const media::PageView view = page.pageView();
    if (!view.page)
        return;
    const bool scrolls = view.scrollValue.has_value();
    const fw::Rect box = media::inPlaceBoxOf(row);
    const int f = ModGlobal::fixRes;
    const int barHeight = view.toolbarHeight;
    const auto whole = [](double value) { return book::wholePixels(value); };
    const int left = whole(double(box.left) + window.Left() + page.reading().LeftOffset);
    const auto screenTop = [&] {
        return whole(double(box.top) + window.Top() + page.pageView().pageOrigin().y +
                     ModGlobal::HotSpotTopAdjustment);
    };
    const int scrollTarget = whole(double(box.top) * f - barHeight);
    const auto scrollToBox = [&] {
        if (scrolls)
            page.setScrollValue(scrollTarget);
    };
    int top = screenTop();
    if (scrolls && scrollTarget < *view.scrollValue) {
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
        window.setTop(page.reading().OrgPageTop);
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

void runMediaPackage(HotSpotHost& page, StaticTextTag& spot, const std::string& tag) {
    const std::string movieName = withLastThree(tag, "swf");
    page.reading().curPagename = movieName;
    ModGlobal::CurMediaTitle = "TesselPublish";
    page.reading().StopWebDownload = false;
    auto movie = media::cachedBookFile(page, movieName, media::EmptyCopy::Keep);

    // A web-hosted book whose server lacks the movie: the package and its assets come instead.
    const bool packageStep = !book::isLocalBook() && !(movie && movie->exists());
    if (packageStep && !page.reading().StopWebDownload) {
        page.reading().curPagename = tag;
        const auto package = media::cachedBookFile(page, tag, media::EmptyCopy::Refetch);
        if (!page.reading().StopWebDownload)
            for (const std::string& asset : packageAssetNames(media::bookFileText(package)))
                media::cachedBookFile(page, asset, media::EmptyCopy::Refetch, true);
    }
    if (page.reading().StopWebDownload || media::bookWindowGone(page)) {
        closePlayerAction(page, spot);
        return;
    }
    if (packageStep)
        movie = media::bookFolderFile("nosuchfile");
    if (movie && movie->exists()) {
        runActivityWindow(page, *movie);
    } else {
        page.reading().curPagename = kPackagePlayer;
        handOffToPlayer(page, {kPackagePlayer, tag, {tag}, true});
    }
    closePlayerAction(page, spot);
}

void runLab(HotSpotHost& page, StaticTextTag& spot, const std::string& tag) {
    page.reading().curPagename = tag;
    if (const auto lab = media::bookFolderFile(tag); lab && lab->exists()) {
        page.reading().curPagename = kLabPlayer;
        handOffToPlayer(page, {kLabPlayer, tag, {tag}, true});
    }
    closePlayerAction(page, spot);
}

void runInPlaceShow(HotSpotHost& page, StaticTextTag& spot, const std::string& tag) {
    page.reading().RunningIPSAnim = true;
    page.setRecordRows({});
    page.reading().curPagename = tag;
    const auto boxFile = media::bookFolderFile(tag);
    const auto rows =
        boxFile && boxFile->exists() ? media::readInPlaceBoxRows(*boxFile) : std::nullopt;
    if (!rows)
        return;
    const media::InPlaceBoxRow& row = rows->front();
    // A damaged box file says so; handed on, it would only name the outside player.
    if (const std::string problem = media::showBoxProblem(row); !problem.empty()) {
        fw::MsgBox(media::damagedBoxText(kShowCannotBePlayed, tag, problem));
        spot.setEnabled(true);
        return;
    }
    page.setRecordRows(*rows);
    const std::string showName = withLastThree(row[5], "swf");
    page.reading().curPagename = showName;
    const auto show = media::cachedBookFile(page, showName, media::EmptyCopy::Refetch);
    if (media::bookWindowGone(page))
        return;
    if (show && show->exists())
        playInPlaceFlash(page, *show, row);
    else
        runPackagedShow(page, tag, row);
    spot.setEnabled(true);
}

} // namespace hotspots
