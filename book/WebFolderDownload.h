#pragma once

// Copying the files of wanted kinds that a web folder lists into a local folder: the listing
// page is fetched, its links are resolved against the listing's address and only files directly
// below that address whose extension is a wanted kind are kept; they are fetched one after
// another. A file is saved under the URL-decoded last part of its address (a plain name only),
// skipped when the folder already has it, and never kept when its transfer fails. Each download
// is confined to a folder that holds the local folder (or is it): a local folder reached through
// a link out of that folder, or to nothing, gets no file (HttpSocket.h).

#include "framework/files/FolderItem.h"
#include "framework/net/HttpSocket.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace book {

// The hand-over between the web book folder check and the download window.
struct WebDownloadHandOver {
    std::string webAddressField;                   // the web folder's address
    std::string webTypeField;                      // the wanted kinds, ";"-separated
    std::optional<fw::FolderItem> webOutputFolder; // where the files go
    std::optional<fw::FolderItem> webConfinedTo;   // the downloads' confining folder (none: the
                                                   // output folder itself)
    bool webIsDownLoading = false;                 // true until a run has ended
    bool webAllSucceeded = false;                  // the last run fetched every file it listed
};
WebDownloadHandOver& webDownloadHandOver();

// Limits of one run (settings).
inline int webFolderMaxFiles = 2000;
inline std::int64_t webFolderMaxBytes = std::int64_t(2) * 1024 * 1024 * 1024;
// The folder's listing, read into memory: a larger one fails the run.
inline std::int64_t webFolderListingMaxBytes = std::int64_t(4) * 1024 * 1024;

// The address with a "/" at its end.
std::string folderAddress(const std::string& address);

// The absolute addresses of the listing's links that name files directly below the folder
// address and have one of the kinds (";"-separated, any letter case), in listing order, each
// once. Links with "?" or "#", links to folders and links outside the folder are left out.
std::vector<std::string> listedFiles(const std::string& page, const std::string& folderAddr,
                                     const std::string& kinds);

class WebFolderDownload {
public:
    WebFolderDownload();
    ~WebFolderDownload();

    // Progress of the current file (bytes, total or -1) and of the run (files started, queued).
    std::function<void(std::int64_t bytes, std::int64_t total)> onFileProgress;
    std::function<void(int started, int queued)> onRunProgress;
    // The run has ended; true when the listing and every transfer succeeded.
    std::function<void(bool allSucceeded)> onFinished;

    // Starts a run into `outputFolder`, each download confined to `within` (the output folder
    // when none); a run that is still going is cancelled first.
    void start(const std::string& address, const std::string& kinds,
               const std::optional<fw::FolderItem>& outputFolder,
               const std::optional<fw::FolderItem>& within = std::nullopt);
    // Ends the run now (as failed) when one is going.
    void cancel();
    bool running() const { return running_; }

private:
    void listingReceived(int status, const std::string& content);
    void next();
    void fileEnded(bool ok);
    void finish(bool ok);
    // Runs a step from the event loop, unless the run has ended or this object is gone.
    void later(std::function<void()> step);

    std::unique_ptr<fw::HTTPSocket> socket_;
    std::optional<fw::FolderItem> folder_;
    std::optional<fw::FolderItem> within_;
    std::string address_;
    std::string kinds_;
    std::vector<std::string> queue_;
    size_t nextIndex_ = 0;
    std::optional<fw::FolderItem> current_;
    std::int64_t bytes_ = 0;
    std::int64_t currentBytes_ = 0;
    bool running_ = false;
    bool allOk_ = true;
    int generation_ = 0;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

} // namespace book
