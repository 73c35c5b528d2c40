#include "book/WebBookFolder.h"

#include "app/ModGlobal.h"
#include "book/BookFiles.h"
#include "book/DownloadWindow.h"
#include "framework/Application.h"
#include "framework/EventLoop.h"
#include "framework/Implicit.h"
#include "framework/Services.h"
#include "framework/TextStreams.h"

#include <vector>

namespace book {

namespace {

bool fatal(const std::function<void()>& hideBookWindow, const std::string& text,
           const std::string& title) {
    if (hideBookWindow)
        hideBookWindow();
    fw::MsgBox(text, 16, title);
    if (auto* app = fw::Application::instance())
        app->requestQuit(1);
    return false;
}

} // namespace

bool checkWebFiles(const std::function<void()>& hideBookWindow) {
    const auto folder = ModGlobal::bookFolder();
    const std::string path = folder ? folder->absolutePath() : ModGlobal::TitleFolder;
    if (isLocalBook()) {
        if (folder && folder->isDirectory())
            return true;
        return fatal(hideBookWindow,
                     "Could not find folder " + path + fw::EndOfLine() + "Cannot continue.",
                     "Missing folder");
    }
    if (!folder || !folder->isWriteable())
        return fatal(hideBookWindow,
                     "Do not have Write rights to folder " + path + fw::EndOfLine() +
                         "Cannot continue.",
                     "Insufficient Write rights");
    if (!folder->exists())
        folder->createAsFolder();
    const auto done = folder->child("done.dat");
    if (done && done->exists())
        return true;

    WebDownloadHandOver& handOver = webDownloadHandOver();
    handOver.webOutputFolder = folder;
    handOver.webAddressField = ModGlobal::PageLoc;
    bool everyKind = true;
    for (const char* kind : kWebBookKinds) {
        handOver.webTypeField = kind;
        handOver.webIsDownLoading = true;
        handOver.webAllSucceeded = false;
        fw::Implicit<DownloadWindow>::get().Show();
        const bool ended =
            fw::pumpUntil([&] { return !handOver.webIsDownLoading; }, webKindTimeoutMs);
        if (!ended) {
            fw::Implicit<DownloadWindow>::closeIfOpen();
            handOver.webIsDownLoading = false;
        }
        everyKind = everyKind && ended && handOver.webAllSucceeded;
        if (auto* app = fw::Application::instance(); app && app->quitRequested())
            return false;
    }
    if (everyKind && done) {
        if (auto out = done->createTextFile()) {
            out->writeLine("download complete");
            out->close();
        }
    }
    return true;
}

void deleteZeroByteFiles() {
    const auto folder = ModGlobal::bookFolder();
    if (!folder)
        return;
    std::vector<fw::FolderItem> empty;
    for (const fw::FolderItem& item : folder->items())
        if (!item.isDirectory() && item.length() == 0 && item.isWriteable())
            empty.push_back(item);
    for (const fw::FolderItem& item : empty)
        item.remove();
}

} // namespace book
