#pragma once

// The download window "HTTP Download": fetches the files of the wanted kinds that a web folder
// lists into a local folder (WebFolderDownload), showing the current file's bytes and the files
// started. It takes its address, kinds and folder from the hand-over, reports the end of its run
// there (webIsDownLoading false) and closes itself; closing it ends the run.

#include "book/WebFolderDownload.h"

#include "framework/Window.h"

namespace book {

class DownloadWindow : public fw::Window {
public:
    DownloadWindow();
    ~DownloadWindow() override;

    void Layout() override;
    void CreateControls() override;
    void OpenEvent() override;
    void CloseEvent() override;

private:
    void ended(bool allSucceeded);

    WebFolderDownload download_;
};

} // namespace book
