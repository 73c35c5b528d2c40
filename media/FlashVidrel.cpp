/*
 * Plays an activity in a floating window and watches the clipboard for the results it leaves.
 * showActivity and showActivityPage size the window, load the viewer and show it, and a repeating
 * timer then looks for a results record. A record found, or a close while the watch is on, leads
 * to CloseAndSave, which takes the results and closes the window if it is still open. endWatch
 * stops both routes, as when the activity fails to load.
 */
#include "media/FlashVidrel.h"

#include "app/ModGlobal.h"
#include "tools/Dialogs.h"
#include "tracking/ClipboardResults.h"

#include "framework/controls/ScrollBar.h"
#include "framework/services/Services.h"
#include "framework/ui/Implicit.h"
#include "framework/ui/Timer.h"
#include "framework/web/HtmlViewer.h"

namespace media {

FlashVidrel::FlashVidrel(const tools::BookWindowView* book)
    : fw::Window("FlashVidrel", fw::Frame::Floating), book_(book) {}

void FlashVidrel::Layout() {
    setTitle("Vidrel");
    setBounds(0, 0, 650, 490);
    setMinSize(64, 64);
    setMaxSize(32000, 32000);
    setResizable(false);
    setCloseBox(true);
    setMinimizeBox(false);
    setPlacement(fw::Placement::Default);
}

void FlashVidrel::CreateControls() {
    auto* viewer = add<fw::HTMLViewer>("HTMLV");
    viewer->setBounds(0, 0, 623, 480);
    viewer->setActivityViewer(true);
    viewer->setTabIndex(0);
    // An activity that cannot be played says so in the viewer and will leave no result.
    viewer->DocumentComplete = [this](const std::string&, bool ok) {
        if (!ok)
            endWatch();
    };

    auto* timer = add<fw::Timer>("CheckExitTimer");
    // With kMultiple the check repeats every 1000 milliseconds until endWatch disables the timer.
    timer->setPeriod(1000);
    timer->setMode(fw::Timer::kMultiple);
    timer->onAction = [this] { CheckExitTimer_Action(); };

    auto* scroll = add<fw::ScrollBar>("vscroll");
    scroll->setBounds(627, 0, 21, 490);
    scroll->setVisible(false);
    scroll->setMinimum(0);
    scroll->setMaximum(100);
    scroll->setLineStep(1);
    scroll->setPageStep(20);
    scroll->setTabIndex(2);
    scroll->setTabStop(true);
    scroll->setLocks(false, true, true, true);
    // The viewer moves against the bar: a value of 40 puts its top at -40, and 0 brings it back to
    // the window's top edge.
    scroll->onValueChanged = [this, scroll] { HTMLV().setTop(-scroll->Value()); };
    scroll->onMouseWheel = [this](int x, int y, int deltaX, int deltaY) {
        return vscroll_MouseWheel(x, y, deltaX, deltaY);
    };
}

void FlashVidrel::OpenEvent() {
    ModGlobal::FlashVidrelVisible = true;
    setTitle(ModGlobal::CurMediaTitle);
    // Emptied so that a record left by an earlier activity is not taken for this one's.
    fw::services().clipboard().clear();
    if (!vscroll().Visible())
        tools::placeOverBookWindow(*this, book_);
}

void FlashVidrel::CloseEvent() {
    // Covers a window closed by the reader before the timer has seen a record; after endWatch
    // there is nothing to collect and only the flag is cleared.
    if (watching_)
        CloseAndSave();
    ModGlobal::FlashVidrelVisible = false;
}

void FlashVidrel::ActivateEvent() {
    // An activation that arrives during or after closing must not show the window again.
    if (ModGlobal::FlashVidrelVisible && !isClosing() && !isClosed()) {
        Show();
        if (vscroll().Visible())
            vscroll().SetFocus();
    }
    setTitle(ModGlobal::CurMediaTitle);
}

bool FlashVidrel::vscroll_MouseWheel(int, int, int, int deltaY) {
    fw::ScrollBar& scroll = vscroll();
    // With the line step of 1 set in CreateControls, a deltaY of 3 takes the value from 10 to 13.
    scroll.setValue(scroll.Value() + deltaY * scroll.LineStep());
    return false;
}

void FlashVidrel::ResizedEvent() {
    HTMLV().setTop(0);
}

fw::HTMLViewer& FlashVidrel::HTMLV() const {
    return control<fw::HTMLViewer>("HTMLV");
}

fw::ScrollBar& FlashVidrel::vscroll() const {
    return control<fw::ScrollBar>("vscroll");
}

void FlashVidrel::CheckExitTimer_Action() {
    // Other text on the clipboard is ignored, so copying something during the activity does not
    // close the window.
    if (tracking::isClipboardResultsRecord(fw::services().clipboard().text()))
        CloseAndSave();
}

void FlashVidrel::endWatch() {
    // Both are needed: the flag keeps CloseEvent from collecting results, and the disabled timer
    // ends the clipboard checks.
    watching_ = false;
    control<fw::Timer>("CheckExitTimer").setEnabled(false);
}

bool FlashVidrel::watching() const {
    return watching_;
}

void FlashVidrel::CloseAndSave() {
    setMouseCursor(fw::Cursor::Wait);
    // Results are taken before the window closes, under the wait cursor.
    tracking::takeActivityResults(tracking::ActivityResultsWatch::ActivityWindow);
    setMouseCursor(fw::Cursor::Arrow);
    // CloseEvent comes through here too, and a window already closing must not be closed a second
    // time.
    if (!isClosing() && !isClosed())
        Close();
}

namespace {

// The activity window (made when there is none) with its viewer `width` x `height` (the window
// one pixel larger each way for a book opened from a project file), placed over the book window,
// window and viewer on `background`.
FlashVidrel& activityWindow(const tools::BookWindowView* book, int width, int height,
                            std::optional<fw::Color> background) {
    FlashVidrel& window = fw::Implicit<FlashVidrel>::get(book);
    window.setBackColor(background);
    window.HTMLV().setBackColor(background);
    window.HTMLV().setBounds(0, 0, width, height);
    // A 640 x 480 viewer gets a 641 x 481 window when UseTPFConfig is set, and a 640 x 480 one
    // otherwise.
    const int extra = ModGlobal::UseTPFConfig ? 1 : 0;
    window.setWidth(width + extra);
    window.setHeight(height + extra);
    // Placed after the sizing, so that the position is worked out with the new width and height.
    tools::placeOverBookWindow(window, book);
    return window;
}

} // namespace

void showActivity(const tools::BookWindowView* book, const std::string& path, int width, int height,
                  std::optional<fw::Color> background) {
    FlashVidrel& window = activityWindow(book, width, height, background);
    // The activity is loaded from its own file, so no separate base is passed.
    window.HTMLV().LoadPage(path);
    window.Show();
}

void showActivityPage(const tools::BookWindowView* book, const std::string& html,
                      const std::string& baseFile, int width, int height,
                      std::optional<fw::Color> background) {
    FlashVidrel& window = activityWindow(book, width, height, background);
    // Here the page is text already in memory, and baseFile tells the viewer where its relative
    // links start.
    window.HTMLV().LoadPage(html, baseFile);
    window.Show();
}

} // namespace media
