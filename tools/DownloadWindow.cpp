/*
 * Downloads a web book's files one kind at a time, with a window showing the progress.
 * fillWebBookFolder writes the request into the shared hand-over and shows the window; OpenEvent
 * reads it and starts the download; ended or CloseEvent clears webIsDownLoading, which lets the
 * waiting loop go on to the next kind. The request must therefore be complete before Show. Success
 * travels back in the same hand-over, through webAllSucceeded.
 */
#include "tools/DownloadWindow.h"

#include "app/ModGlobal.h"
#include "book/WebBookFetch.h"
#include "book/WebBookFolder.h"
#include "framework/core/Application.h"
#include "framework/core/EventLoop.h"
#include "framework/ui/Implicit.h"

#include "framework/controls/Label.h"
#include "framework/controls/ProgressBar.h"
#include "framework/controls/TextField.h"

#include <algorithm>
#include <limits>

namespace tools {

ProgressShown progressShown(std::int64_t done, std::int64_t all) {
    if (all <= 0)
        return {done > 0 ? -1 : 0, -1};
    constexpr std::int64_t kRange = std::numeric_limits<int>::max();
    // For all = 6,000,000,000 the scale is 5,999,999,999 / 2,147,483,647 + 1 = 3, so done =
    // 3,000,000,000 gives value 1,000,000,000 and maximum 2,000,000,000. Subtracting 1 keeps the
    // scale at 1 when all is exactly the largest int.
    const std::int64_t scale = (all - 1) / kRange + 1; // the fewest that bring it in range
    // done is clamped first, so a count past the whole shows a full bar and a negative one an
    // empty bar.
    return {static_cast<int>(std::clamp<std::int64_t>(done, 0, all) / scale),
            static_cast<int>(all / scale)};
}

namespace {

void showPart(fw::ProgressBar& bar, std::int64_t done, std::int64_t all) {
    const ProgressShown shown = progressShown(done, all);
    if (shown.maximum >= 0)
        bar.setMaximum(shown.maximum);
    bar.setValue(shown.value);
}

} // namespace

DownloadWindow::DownloadWindow() : fw::Window("DownloadWindow") {}

DownloadWindow::~DownloadWindow() = default;

void DownloadWindow::Layout() {
    setTitle("HTTP Download");
    setBounds(100, 100, 488, 131);
    setResizable(false);
    setMinSize(64, 64);
    setMaxSize(32000, 32000);
    setCloseBox(true);
    setMinimizeBox(true);
}

void DownloadWindow::CreateControls() {
    auto text = [this](const char* kind, const char* name, int l, int t, int w, int h) {
        fw::Control* c = std::string(kind) == "field"
                             ? static_cast<fw::Control*>(add<fw::TextField>(name))
                             : static_cast<fw::Control*>(add<fw::Label>(name));
        c->setBounds(l, t, w, h);
        c->setTextFont("Arial");
        c->setTextSize(10);
        return c;
    };
    text("field", "AddressField", 81, 14, 398, 21)->setTabIndex(1);
    text("label", "StaticText2", 15, 16, 54, 20)->setText("Address:");
    auto* types = text("field", "TypesField", 153, 46, 150, 19);
    // A starting text only: OpenEvent overwrites it with the kind from the hand-over.
    types->setText("png");
    text("label", "StaticText3", 15, 47, 131, 18)->setText("File Types to Download:");
    // The bytes of the current file, and the files started.
    static constexpr struct {
        const char* name;
        fw::Rect place;
        int tabIndex;
    } kBars[] = {{"IndividualBar", {154, 80, 147, 12}, 6}, {"TotalBar", {155, 99, 147, 12}, 7}};
    for (const auto& b : kBars) {
        auto* bar = add<fw::ProgressBar>(b.name);
        bar->setBounds(b.place.left, b.place.top, b.place.width, b.place.height);
        bar->setTabIndex(b.tabIndex);
        bar->setVisible(false);
    }
}

void DownloadWindow::OpenEvent() {
    book::WebDownloadHandOver& handOver = book::webDownloadHandOver();
    fw::Control& address = control<fw::TextField>("AddressField");
    address.setText(book::folderAddress(handOver.webAddressField));
    control<fw::TextField>("TypesField").setText(handOver.webTypeField);
    // Busy until the listing has come.
    auto& individual = control<fw::ProgressBar>("IndividualBar");
    auto& total = control<fw::ProgressBar>("TotalBar");
    for (fw::ProgressBar* bar : {&individual, &total}) {
        bar->setValue(-1);
        bar->setVisible(true);
    }
    // The handlers are set before start so that a report made during start itself is not missed.
    // They hold references to this window's bars, so the run must not outlive the controls;
    // CloseEvent cancels it.
    download_.onFileProgress = [&individual](std::int64_t bytes, std::int64_t all) {
        showPart(individual, bytes, all);
    };
    download_.onRunProgress = [&total](int started, int queued) {
        showPart(total, started, queued);
    };
    download_.onFinished = [this](bool ok) { ended(ok); };
    download_.start(address.Text(), control<fw::TextField>("TypesField").Text(),
                    handOver.webOutputFolder, handOver.webConfinedTo);
}

void DownloadWindow::ended(bool allSucceeded) {
    book::WebDownloadHandOver& handOver = book::webDownloadHandOver();
    handOver.webAllSucceeded = allSucceeded;
    handOver.webIsDownLoading = false;
    for (const char* name : {"IndividualBar", "TotalBar"}) {
        if (auto* bar = controlIf<fw::ProgressBar>(name))
            bar->setVisible(false);
    }
    // The run can also end while the window is closing, through the cancel in CloseEvent; Close
    // must not be entered a second time then.
    if (!isClosing() && !isClosed())
        Close();
}

void DownloadWindow::CloseEvent() {
    download_.cancel(); // a run cut short by the close box ends as failed
    book::webDownloadHandOver().webIsDownLoading = false;
}

} // namespace tools

namespace tools {

bool fillWebBookFolder(const fw::FolderItem& folder) {
    book::WebDownloadHandOver& handOver = book::webDownloadHandOver();
    handOver.webOutputFolder = folder;
    handOver.webConfinedTo = book::webBookRoot();
    handOver.webAddressField = ModGlobal::PageLoc;
    bool everyKind = true;
    for (const char* kind : book::kWebBookKinds) {
        handOver.webTypeField = kind;
        // Both flags are set before Show because the run may end while the window is still
        // opening; set afterwards, they would wipe out its result and the wait would last until
        // the timeout.
        handOver.webIsDownLoading = true;
        handOver.webAllSucceeded = false;
        fw::Implicit<DownloadWindow>::get().Show();
        const bool ended =
            fw::pumpUntil([&] { return !handOver.webIsDownLoading; }, book::webKindTimeoutMs);
        if (!ended) {
            // Closing the late window cancels its transfer through CloseEvent before the next kind
            // starts.
            fw::Implicit<DownloadWindow>::closeIfOpen();
            handOver.webIsDownLoading = false;
        }
        // One failed kind keeps the folder unmarked, yet the remaining kinds are still fetched and
        // the function still returns true. Quitting returns before the mark, even if every kind so
        // far succeeded.
        everyKind = everyKind && ended && handOver.webAllSucceeded;
        if (auto* app = fw::Application::instance(); app && app->quitRequested())
            return false;
    }
    if (everyKind)
        book::markWebBookFolderFilled();
    return true;
}

} // namespace tools
