#pragma once

// Fetching a file of a web-hosted book into the book folder (Pages.DownloadWebFile): HTTP GET
// of base address + file name, a wait that lets the event loop run until the reply, the stop
// flag or the time-out, and the status texts "OK", "404", "Path error", "HTTP <code>",
// "Socket Error: <code>" and "Unusable reply". The reply replaces the copy in the book folder
// only on status 200, when it is no larger than webFetchMaxBytes and is what the file's name
// says (a PNG picture for the pages and ".png" pictures, text for the book's text files), so an
// error page is never kept as a book file. It is received into a file of the download's own
// (HttpSocket.h), never through what already stands in the book folder, and what takes the
// copy's place is a regular file; a copy that is a link out of the folder, a folder or a special
// file is refused with its reason before anything is asked of the server. Every download of the
// book's files is confined to the application folder that holds the book folder (webBookRoot):
// a book folder that is a link out of it, or to nothing, is refused the same way, and nothing is
// written through it. The same fetch serves the results service's files (fetchWebFileInto),
// each confined to its own folder. One transfer at a time (WebTransferHold): a fetch
// asked for while another transfer waits is refused and leaves the running one's status and file
// alone.

#include "framework/files/AtomicFile.h"
#include "framework/files/FolderItem.h"

#include <cstdint>
#include <optional>
#include <string>

namespace fw {
class HTTPSocket;
}

namespace book {

// The book window's properties that a fetch reads and sets.
struct WebFetchState {
    std::string& WebFile;
    std::string& HTTPTransferStatus;
    bool& StopWebDownload;
    bool& SWFNotFound;
    std::optional<fw::FolderItem>& CurDownLoadFile;
    // A window's own socket to fetch through (its Error and DownloadComplete handlers still run,
    // before the fetch takes the outcome); none: the fetch's own.
    fw::HTTPSocket* socket = nullptr;
};

// Longest wait for one file, in milliseconds (a setting). The socket also gives up after its
// own time-out without data.
inline int webFetchTimeoutMs = 120000;

// Largest file fetched, in bytes (a setting): a larger reply is refused at its Content-Length,
// or stopped when it passes the limit, and nothing of it is kept.
inline std::int64_t webFetchMaxBytes = 64ll * 1024 * 1024;

enum class WebFetchResult { Fetched, Failed, Stopped, Refused, NotAllowed };

// Whether a file the server does not have (404) is reported: optional files (a chapter's
// question bank) are asked for quietly, and their absence is the caller's to handle.
enum class AbsentFileNotice { Show, Quiet };

// Fetches `fileName` into the book folder. Failures other than Flash movies ("swf") are shown as
// "Error during HTTP file transfer: <status> (<what it means>)" with the address on a second
// line; a failed Flash
// movie is reported through SWFNotFound alone. Nothing happens while ModGlobal.WriteOKTemporary
// is false (NotAllowed) or another fetch runs (Refused). A name that is not a plain file name is
// never fetched: it fails as a missing file, without a message. With AbsentFileNotice::Quiet a
// 404 fails without a message too.
WebFetchResult downloadWebFile(WebFetchState& state, const std::string& baseAddress,
                               const std::string& fileName,
                               AbsentFileNotice absent = AbsentFileNotice::Show);

// Fetches the file at `address` into `target` (any folder, to which the download is confined),
// as downloadWebFile does: the reply replaces the file only on status 200, when it is whole and
// no larger than webFetchMaxBytes; any other outcome leaves the file as it was. It shows no
// message: HTTPTransferStatus says how it ended. Refused while another transfer waits.
WebFetchResult fetchWebFileInto(WebFetchState& state, const std::string& address,
                                const fw::FolderItem& target);

// One web transfer at a time, program-wide: a book file's fetch, a results-service query, an
// instructor's file and a message post each hold this while they wait, and one that finds it
// held is refused.
class WebTransferHold {
public:
    // Takes the hold when no transfer waits.
    WebTransferHold();
    ~WebTransferHold();
    WebTransferHold(const WebTransferHold&) = delete;
    WebTransferHold& operator=(const WebTransferHold&) = delete;
    bool held() const { return held_; }

private:
    bool held_ = false;
};

// True while a transfer waits.
bool webFetchRunning();

// The folder every download of a web-hosted book's files is confined to: the application folder
// (ModGlobal.fMaster), which holds the book folder; nullopt while there is none.
std::optional<fw::FolderItem> webBookRoot();

// Removes a file of a web-hosted book's folder (an empty, unreadable or stale copy, a failed
// Flash file) only where a download would write it (webBookRoot's rule), in its folder as a
// download opens it (fw::ConfinedRemoval): never through a folder or a link that leads out of
// the book, even one swapped in meanwhile. `which`: the kind of file that may go. True when it
// was removed.
bool removeWebBookCopy(const fw::FolderItem& copy, fw::RemovedFile which = fw::RemovedFile::Any);

// Why the received file at `receivedPath` cannot be the book file `fileName` ("the reply is not a
// PNG picture, so it was not kept"), by what its name says it is: a PNG picture for the pages
// and ".png" pictures, text for the book's text files, anything for other kinds; "" when it can.
// A download asks it before the reply takes the file's place (HTTPSocket::CheckReceivedFile).
std::string receivedFileProblem(const std::string& fileName, const std::string& receivedPath);

} // namespace book
