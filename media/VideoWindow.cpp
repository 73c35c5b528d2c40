/*
 * Plays one movie in a modal window. playInVideoWindow takes the implicit Video, hands it the
 * path, which arms a one-shot timer, and then blocks in ShowModal; the timer's action opens and
 * starts the file while the window is up. OpenEvent replaces much of the geometry and the title
 * set by Layout and CreateControls, so a change to the visible layout belongs there. A press on
 * the bar or the close button ends in Close, and CloseEvent stops the player.
 */
#include "media/VideoWindow.h"

#include "app/ModGlobal.h"
#include "tools/BookWindowView.h"
#include "tools/Dialogs.h"

#include "framework/controls/Canvas.h"
#include "framework/media/MoviePlayer.h"
#include "framework/ui/Implicit.h"
#include "framework/ui/Timer.h"

#include <utility>

namespace media {

namespace {

constexpr int kWidth = 640;
constexpr int kDesignHeight = 550;
constexpr int kPlayerHeight = 480;
constexpr int kBarHeight = 22;

// Without a book folder, the named file or a readable image the result is an empty picture, so the
// window still opens, only without that artwork.
fw::Picture bookPicture(const std::string& name) {
    const auto folder = ModGlobal::bookFolder();
    const auto file = folder ? folder->child(name) : std::nullopt;
    const auto picture = file ? file->openAsPicture() : std::nullopt;
    return picture ? *picture : fw::Picture();
}

} // namespace

Video::Video(const tools::BookWindowView* book)
    : fw::Window("Video", fw::Frame::MovableModal), book_(book) {}

void Video::Layout() {
    setTitle("Video");
    setBounds(0, 0, kWidth, kDesignHeight);
    setResizable(false);
    setCloseBox(true);
    setMinimizeBox(false);
    setHasMenuBar(false);
    setBackColor(fw::Color::rgb(0, 0, 0));
    setPlacement(fw::Placement::Default);
    setVisible(false); // shown modally by its opener
}

void Video::CreateControls() {
    auto* player = add<fw::MoviePlayer>("MP1");
    player->setBounds(0, -412, kWidth, 518);
    player->setVisible(false);
    player->setControllerVisible(true);
    player->Play = [player] { player->setVisible(true); };

    auto* bar = add<fw::Canvas>("cnbar");
    // From -5 with a width of 650 the bar reaches 645, so it overlaps both side edges of the
    // 640-pixel window by 5.
    bar->setBounds(-5, 0, kWidth + 10, kBarHeight);
    bar->setLocks(true, true, true, false);
    bar->onMouseDown = [this](int, int) { return closeOnPress(); };
    bar->onMouseEnter = [this] { setMouseCursor(fw::Cursor::Finger); };
    bar->onMouseExit = [this] { setMouseCursor(fw::Cursor::Arrow); };

    auto* close = add<fw::Canvas>("cnClose");
    close->setBounds(348, 0, 54, 20);
    close->setParent(bar);
    close->onMouseDown = [this](int, int) { return closeOnPress(); };
    close->onMouseEnter = [this] { setMouseCursor(fw::Cursor::Finger); };
    close->onMouseExit = [this] { setMouseCursor(fw::Cursor::Arrow); };

    // Starts the movie the opener gave, once the window shows (see playWhenShown).
    auto* timer = add<fw::Timer>("tmrStartVideo");
    timer->setPeriod(100);
    timer->setMode(fw::Timer::kOff);
    timer->onAction = [this] { startMovie(); };
}

void Video::OpenEvent() {
    // Placed by the design height; the height shrinks to the player and its bar below.
    if (const auto book = tools::bookWindowFrame(book_)) {
        const fw::Point at =
            tools::dialogOrigin(*book, kWidth, kDesignHeight, ModGlobal::CenterDialogBoxes);
        setLeft(at.x);
        setTop(at.y);
    }
    setTitle("TesselReader");
    cnbar().setBackdrop(bookPicture("buttonbar.png"));
    cnClose().setBackdrop(bookPicture("btnqClose.png"));
    cnClose().setLeft(5);
    fw::MoviePlayer& player = MP1();
    // With its locks off, the player keeps its 640 x 480 size when the window's height changes
    // below.
    player.setLocks(false, false, false, false);
    player.setBounds(0, 0, kWidth, kPlayerHeight);
    // 480 + 22 gives 502, so the bar placed at top 480 ends exactly at the window's bottom edge.
    setHeight(kPlayerHeight + kBarHeight);
    cnbar().setTop(kPlayerHeight);
    cnClose().setTop(kPlayerHeight);
    cnbar().setVisible(true);
    player.setVisible(true);
}

void Video::CloseEvent() {
    MP1().stop();
}

fw::MoviePlayer& Video::MP1() const {
    return control<fw::MoviePlayer>("MP1");
}

fw::Canvas& Video::cnbar() const {
    return control<fw::Canvas>("cnbar");
}

fw::Canvas& Video::cnClose() const {
    return control<fw::Canvas>("cnClose");
}

void Video::playWhenShown(const std::string& path) {
    movieToStart_ = path;
    // The path is stored first, since the tick reads it; the timer then fires once, after its 100
    // ms period.
    control<fw::Timer>("tmrStartVideo").setMode(fw::Timer::kSingle);
}

void Video::startMovie() {
    // Taking the path out leaves the member empty, so a further tick without a new path opens
    // nothing.
    const std::string path = std::exchange(movieToStart_, std::string());
    if (!path.empty() && MP1().open(path))
        MP1().play();
}

bool Video::closeOnPress() {
    Close();
    return false;
}

void playInVideoWindow(const tools::BookWindowView* book, const std::string& path) {
    Video& window = fw::Implicit<Video>::get(book);
    // This must come before ShowModal, which returns only after the window has closed.
    window.playWhenShown(path);
    window.ShowModal();
}

} // namespace media
