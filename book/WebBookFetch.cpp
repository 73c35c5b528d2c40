#include "book/WebBookFetch.h"

#include "app/ModGlobal.h"
#include "framework/core/EventLoop.h"
#include "framework/files/AtomicFile.h"
#include "framework/files/TextStreams.h"
#include "framework/net/HttpSocket.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace book {

namespace {

bool running = false;

// The status of a reply that arrived whole but is not what its name says.
constexpr const char* kUnusableReply = "Unusable reply";

enum class FileKind { Picture, Text, Other };

// What a book file must be, by its extension: the pages and the PNG pictures are PNG images;
// the book's text files (hot links, definitions, key terms, question banks, in-place boxes,
// help pages, file lists) are text.
FileKind kindOf(const std::string& fileName) {
    const auto dot = fileName.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : fileName.substr(dot + 1);
    if (fw::EqualsNoCase(extension, "png") ||
        fw::EqualsNoCase(extension, ModGlobal::PageFileExtension))
        return FileKind::Picture;
    static constexpr std::array<const char*, 10> textExtensions = {
        "dat", "txt", "htm", "html", "lst", "qz2", "qiz", "ipv", "ips", "ipw"};
    for (const char* text : textExtensions) {
        if (fw::EqualsNoCase(extension, text))
            return FileKind::Text;
    }
    return FileKind::Other;
}

// The status in words, after the status itself.
std::string explained(const std::string& status, int errorCode, const std::string& reason) {
    // A sentence's full stop is left out inside the brackets.
    std::string words = reason.ends_with('.') ? reason.substr(0, reason.size() - 1) : reason;
    if (words.empty() && errorCode != 0)
        words = fw::HTTPSocket::errorMeaning(errorCode);
    if (words.empty() && status == "404")
        words = "the server does not have this file";
    if (words.empty() && status == "Path error")
        words = "the server refused to give this file";
    return words.empty() ? status : status + " (" + words + ")";
}

} // namespace

std::string receivedFileProblem(const std::string& fileName, const std::string& receivedPath) {
    const FileKind kind = kindOf(fileName);
    if (kind == FileKind::Other)
        return {};
    std::ifstream in(receivedPath, std::ios::binary);
    if (kind == FileKind::Picture) {
        static constexpr char signature[] = "\x89PNG\r\n\x1a\n";
        std::array<char, 8> head{};
        in.read(head.data(), head.size());
        if (in.gcount() == 8 && std::equal(head.begin(), head.end(), signature))
            return {};
        return "the reply is not a PNG picture, so it was not kept";
    }
    std::array<char, 65536> block{};
    while (in.read(block.data(), block.size()) || in.gcount() > 0) {
        if (std::find(block.begin(), block.begin() + in.gcount(), '\0') !=
            block.begin() + in.gcount())
            return "the reply is not text, so it was not kept";
    }
    return {};
}

WebTransferHold::WebTransferHold() : held_(!running) {
    running = true;
}

WebTransferHold::~WebTransferHold() {
    if (held_)
        running = false;
}

bool webFetchRunning() {
    return running;
}

std::optional<fw::FolderItem> webBookRoot() {
    return ModGlobal::fMaster;
}

bool removeWebBookCopy(const fw::FolderItem& copy, fw::RemovedFile which) {
    const auto root = webBookRoot();
    return root && fw::removeConfinedFile(copy.absolutePath(), root->absolutePath(), which);
}

namespace {

// How one transfer into a file ended.
struct TransferOutcome {
    bool stopped = false; // the stop flag ended the wait
    std::string status;   // "OK" or the failure's status text
    int errorCode = 0;    // the socket's error code, 0 for none
    std::string reason;   // why a whole reply was not kept, in words
};

// The handlers a socket had before a fetch used it, given back to it when the fetch ends.
struct SocketHandlers {
    explicit SocketHandlers(fw::HTTPSocket& used)
        : socket(used), downloadComplete(used.DownloadComplete), error(used.Error),
          checkReceivedFile(used.CheckReceivedFile) {}
    ~SocketHandlers() {
        socket.DownloadComplete = downloadComplete;
        socket.Error = error;
        socket.CheckReceivedFile = checkReceivedFile;
    }
    SocketHandlers(const SocketHandlers&) = delete;
    SocketHandlers& operator=(const SocketHandlers&) = delete;

    fw::HTTPSocket& socket;
    const decltype(fw::HTTPSocket::DownloadComplete) downloadComplete;
    const decltype(fw::HTTPSocket::Error) error;
    const decltype(fw::HTTPSocket::CheckReceivedFile) checkReceivedFile;
};

// GET of state.WebFile into `target`, whose place the reply takes once it has arrived whole with
// status 200 and is what `fileName` says, confined to the folder `within`. Waits until the
// reply, the stop flag or the time-out.
TransferOutcome transferInto(WebFetchState& state, const fw::FolderItem& target,
                             const std::string& fileName, const fw::FolderItem& within) {
    // This fetch's own status: a late event of an abandoned socket never reaches it.
    TransferOutcome outcome;
    fw::HTTPSocket ownSocket;
    fw::HTTPSocket& socket = state.socket ? *state.socket : ownSocket;
    // A window's socket gets its own handlers back when the fetch ends.
    const SocketHandlers windowHandlers(socket);
    socket.setMaxBytes(webFetchMaxBytes);
    socket.CheckReceivedFile = [&fileName](const std::string& received) {
        return receivedFileProblem(fileName, received);
    };
    socket.DownloadComplete = [&outcome, handlers = &windowHandlers](
                                  const std::string& url, int httpStatus,
                                  const fw::HTTPHeaders& headers, const std::string& file) {
        if (handlers->downloadComplete)
            handlers->downloadComplete(url, httpStatus, headers, file);
        outcome.status = fw::HTTPSocket::statusText(httpStatus);
    };
    socket.Error = [&outcome, &socket, handlers = &windowHandlers](int code) {
        if (handlers->error)
            handlers->error(code);
        if (code == fw::HTTPSocketError::Unusable) {
            outcome.status = kUnusableReply;
        } else {
            outcome.status = fw::HTTPSocket::errorText(code);
            outcome.errorCode = code;
        }
        outcome.reason = socket.DownloadProblem();
    };
    socket.Get(state.WebFile, target.absolutePath(), within.absolutePath());
    state.CurDownLoadFile = target;
    state.StopWebDownload = false;

    fw::pumpUntil([&] { return !outcome.status.empty() || state.StopWebDownload; },
                  webFetchTimeoutMs);
    state.CurDownLoadFile.reset();

    if (outcome.status.empty()) {
        // Stopped, timed out or the program is quitting: the transfer is abandoned. The socket
        // writes its file only on status 200, so nothing partial is left behind.
        socket.Disconnect();
        if (state.StopWebDownload) {
            outcome.stopped = true;
            return outcome;
        }
        outcome.errorCode = fw::HTTPSocketError::TimedOut;
        outcome.status = fw::HTTPSocket::errorText(outcome.errorCode);
    }
    return outcome;
}

// The request that cannot be made: no file to receive it, or no address.
void refuseRequest(WebFetchState& state) {
    state.HTTPTransferStatus = fw::HTTPSocket::errorText(fw::HTTPSocketError::InvalidRequest);
}

} // namespace

WebFetchResult downloadWebFile(WebFetchState& state, const std::string& baseAddress,
                               const std::string& fileName, AbsentFileNotice absent) {
    state.SWFNotFound = false;
    if (!ModGlobal::WriteOKTemporary)
        return WebFetchResult::NotAllowed;
    const WebTransferHold hold;
    if (!hold.held())
        return WebFetchResult::Refused;

    const auto root = webBookRoot();
    const auto folder = ModGlobal::bookFolder();
    const bool plain = root && folder && fw::isPlainName(fileName);
    const auto target = plain ? folder->child(fileName) : std::nullopt;
    state.HTTPTransferStatus.clear();
    state.WebFile = baseAddress + fileName;
    if (!target || state.WebFile.empty()) {
        refuseRequest(state);
        return WebFetchResult::Failed;
    }

    const TransferOutcome outcome = transferInto(state, *target, fileName, *root);
    if (outcome.stopped)
        return WebFetchResult::Stopped;
    const std::string& status = outcome.status;
    state.HTTPTransferStatus = status;
    if (status == "OK")
        return WebFetchResult::Fetched;
    if (fw::EqualsNoCase(fw::Right(state.WebFile, 3), "swf")) {
        removeWebBookCopy(*target);
        state.SWFNotFound = true;
        return WebFetchResult::Failed;
    }
    if (absent == AbsentFileNotice::Quiet && status == "404")
        return WebFetchResult::Failed;
    fw::MsgBox(
        "Error during HTTP file transfer: " + explained(status, outcome.errorCode, outcome.reason) +
        fw::EndOfLine() + "File: " + fw::shownName(state.WebFile));
    return WebFetchResult::Failed;
}

WebFetchResult fetchWebFileInto(WebFetchState& state, const std::string& address,
                                const fw::FolderItem& target) {
    const WebTransferHold hold;
    if (!hold.held())
        return WebFetchResult::Refused;
    state.HTTPTransferStatus.clear();
    state.WebFile = address;
    if (!target.parent() || !fw::isPlainName(target.name()) || address.empty()) {
        refuseRequest(state);
        return WebFetchResult::Failed;
    }
    const TransferOutcome outcome = transferInto(state, target, target.name(), *target.parent());
    if (outcome.stopped)
        return WebFetchResult::Stopped;
    state.HTTPTransferStatus = outcome.status;
    return outcome.status == "OK" ? WebFetchResult::Fetched : WebFetchResult::Failed;
}

} // namespace book
