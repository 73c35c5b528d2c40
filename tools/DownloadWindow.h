#pragma once

// The download window "HTTP Download": fetches the files of the wanted kinds that a web folder
// lists into a local folder (WebFolderDownload), showing in two progress bars the current file's
// bytes and the files started. It takes its address, kinds and folder from the hand-over, reports
// the end of its run there (webIsDownLoading false) and closes itself; closing it ends the run.

#include "book/WebFolderDownload.h"

#include "framework/ui/Window.h"

#include <cstdint>

namespace tools {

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

    book::WebFolderDownload download_;
};

} // namespace tools

namespace tools {

// What a progress bar shows of `done` out of `all`: its value and its maximum, both scaled down
// alike past an int's range. While the whole is not known (`all` below 1) the maximum is -1 (kept
// as it was), and the value 0 before anything is done, else -1 (the busy bar).
struct ProgressShown {
    int value;
    int maximum;
    bool operator==(const ProgressShown&) const = default;
};
ProgressShown progressShown(std::int64_t done, std::int64_t all);

// Fills a web-hosted book's folder kind by kind (book::kWebBookKinds) through the download
// window, each kind waited for at most book::webKindTimeoutMs, and marks the folder filled when
// every transfer succeeded. False when the program is quitting. The downloads are confined to the
// application folder that holds the book folder (book::webBookRoot).
bool fillWebBookFolder(const fw::FolderItem& folder);

} // namespace tools
