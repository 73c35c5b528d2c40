#include "tools/DownloadWindow.h"

#include "app/ModGlobal.h"
#include "book/WebBookFolder.h"
#include "framework/core/Application.h"
#include "framework/core/EventLoop.h"
#include "framework/ui/Implicit.h"

#include "framework/controls/Label.h"
#include "framework/controls/TextField.h"

namespace tools {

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
    types->setText("png");
    text("label", "StaticText3", 15, 47, 131, 18)->setText("File Types to Download:");
    // The two progress bars, as text: bytes of the current file, files started.
    text("label", "IndividualBar", 154, 80, 147, 12)->setVisible(false);
    text("label", "TotalBar", 155, 99, 147, 12)->setVisible(false);
}

void DownloadWindow::OpenEvent() {
    book::WebDownloadHandOver& handOver = book::webDownloadHandOver();
    fw::Control& address = control<fw::TextField>("AddressField");
    address.setText(book::folderAddress(handOver.webAddressField));
    control<fw::TextField>("TypesField").setText(handOver.webTypeField);
    fw::Control& individual = control<fw::Label>("IndividualBar");
    fw::Control& total = control<fw::Label>("TotalBar");
    individual.setVisible(true);
    total.setVisible(true);
    download_.onFileProgress = [&individual](std::int64_t bytes, std::int64_t all) {
        individual.setText(std::to_string(bytes) + (all >= 0 ? " / " + std::to_string(all) : ""));
    };
    download_.onRunProgress = [&total](int started, int queued) {
        total.setText(std::to_string(started) + " / " + std::to_string(queued));
    };
    download_.onFinished = [this](bool ok) { ended(ok); };
    download_.start(address.Text(), control<fw::TextField>("TypesField").Text(),
                    handOver.webOutputFolder);
}

void DownloadWindow::ended(bool allSucceeded) {
    book::WebDownloadHandOver& handOver = book::webDownloadHandOver();
    handOver.webAllSucceeded = allSucceeded;
    handOver.webIsDownLoading = false;
    if (auto* individual = controlIf<fw::Label>("IndividualBar"))
        individual->setVisible(false);
    if (auto* total = controlIf<fw::Label>("TotalBar"))
        total->setVisible(false);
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
    handOver.webAddressField = ModGlobal::PageLoc;
    bool everyKind = true;
    for (const char* kind : book::kWebBookKinds) {
        handOver.webTypeField = kind;
        handOver.webIsDownLoading = true;
        handOver.webAllSucceeded = false;
        fw::Implicit<DownloadWindow>::get().Show();
        const bool ended =
            fw::pumpUntil([&] { return !handOver.webIsDownLoading; }, book::webKindTimeoutMs);
        if (!ended) {
            fw::Implicit<DownloadWindow>::closeIfOpen();
            handOver.webIsDownLoading = false;
        }
        everyKind = everyKind && ended && handOver.webAllSucceeded;
        if (auto* app = fw::Application::instance(); app && app->quitRequested())
            return false;
    }
    if (everyKind)
        book::markWebBookFolderFilled();
    return true;
}

} // namespace tools
