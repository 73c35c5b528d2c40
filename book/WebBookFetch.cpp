#include "book/WebBookFetch.h"

#include "app/ModGlobal.h"
#include "framework/core/EventLoop.h"
#include "framework/files/TextStreams.h"
#include "framework/net/HttpSocket.h"
#include "framework/services/Services.h"
#include "framework/text/Strings.h"

#include <algorithm>
#include <array>
#include <filesystem>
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

// Why the received file cannot be the book file `fileName`; "" when it can.
std::string unusableReason(const std::string& fileName, const std::string& path) {
    const FileKind kind = kindOf(fileName);
    if (kind == FileKind::Other)
        return {};
    std::ifstream in(path, std::ios::binary);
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

// The status in words, after the status itself.
std::string explained(const std::string& status, int errorCode, const std::string& reason) {
    std::string words = reason;
    if (words.empty() && errorCode != 0)
        words = fw::HTTPSocket::errorMeaning(errorCode);
    if (words.empty() && status == "404")
        words = "the server does not have this file";
    if (words.empty() && status == "Path error")
        words = "the server refused to give this file";
    return words.empty() ? status : status + " (" + words + ")";
}

} // namespace

ReceivedFile keepReceivedFile(const fw::FolderItem& received, const fw::FolderItem& target,
                              const std::string& fileName, std::string& reason) {
    reason = unusableReason(fileName, received.absolutePath());
    if (!reason.empty()) {
        received.remove();
        return ReceivedFile::Unusable;
    }
    std::error_code error;
    std::filesystem::rename(received.absolutePath(), target.absolutePath(), error);
    if (error) {
        received.remove();
        reason = "the file could not be written";
        return ReceivedFile::NotWritten;
    }
    return ReceivedFile::Kept;
}

std::optional<fw::FolderItem> receivingFile(const fw::FolderItem& folder,
                                            const std::string& fileName) {
    return fw::isPlainName(fileName) ? folder.child("." + fileName + ".download") : std::nullopt;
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

namespace {

// How one transfer into a file ended.
struct TransferOutcome {
    bool stopped = false; // the stop flag ended the wait
    std::string status;   // "OK" or the failure's status text
    int errorCode = 0;    // the socket's error code, 0 for none
    std::string reason;   // why a whole reply was not kept, in words
};

// The Error and DownloadComplete handlers a socket had before a fetch used it, given back to it
// when the fetch ends.
struct SocketHandlers {
    explicit SocketHandlers(fw::HTTPSocket& used)
        : socket(used), downloadComplete(used.DownloadComplete), error(used.Error) {}
    ~SocketHandlers() {
        socket.DownloadComplete = downloadComplete;
        socket.Error = error;
    }
    SocketHandlers(const SocketHandlers&) = delete;
    SocketHandlers& operator=(const SocketHandlers&) = delete;

    fw::HTTPSocket& socket;
    const decltype(fw::HTTPSocket::DownloadComplete) downloadComplete;
    const decltype(fw::HTTPSocket::Error) error;
};

// GET of state.WebFile into `received`, which takes the place of `target` once it has arrived
// whole with status 200 and is what `fileName` says. Waits until the reply, the stop flag or the
// time-out.
TransferOutcome transferInto(WebFetchState& state, const fw::FolderItem& target,
                             const fw::FolderItem& received, const std::string& fileName) {
    // This fetch's own status: a late event of an abandoned socket never reaches it.
    TransferOutcome outcome;
    fw::HTTPSocket ownSocket;
    fw::HTTPSocket& socket = state.socket ? *state.socket : ownSocket;
    // A window's socket gets its own handlers back when the fetch ends.
    const SocketHandlers windowHandlers(socket);
    socket.setMaxBytes(webFetchMaxBytes);
    socket.DownloadComplete = [&outcome, handlers = &windowHandlers](
                                  const std::string& url, int httpStatus,
                                  const fw::HTTPHeaders& headers, const std::string& file) {
        if (handlers->downloadComplete)
            handlers->downloadComplete(url, httpStatus, headers, file);
        outcome.status = fw::HTTPSocket::statusText(httpStatus);
    };
    socket.Error = [&outcome, handlers = &windowHandlers](int code) {
        if (handlers->error)
            handlers->error(code);
        outcome.status = fw::HTTPSocket::errorText(code);
        outcome.errorCode = code;
    };
    socket.Get(state.WebFile, received.absolutePath());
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
    if (outcome.status == "OK") {
        const ReceivedFile kept = keepReceivedFile(received, target, fileName, outcome.reason);
        if (kept == ReceivedFile::Unusable) {
            outcome.status = kUnusableReply;
        } else if (kept == ReceivedFile::NotWritten) {
            outcome.errorCode = fw::HTTPSocketError::FileError;
            outcome.status = fw::HTTPSocket::errorText(outcome.errorCode);
            outcome.reason.clear();
        }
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

    const auto folder = ModGlobal::bookFolder();
    const bool plain = folder && fw::isPlainName(fileName);
    const auto target = plain ? folder->child(fileName) : std::nullopt;
    // The reply lands beside the target and takes its place only once it has been checked.
    const auto received = plain ? receivingFile(*folder, fileName) : std::nullopt;
    state.HTTPTransferStatus.clear();
    state.WebFile = baseAddress + fileName;
    if (!target || !received || state.WebFile.empty()) {
        refuseRequest(state);
        return WebFetchResult::Failed;
    }

    const TransferOutcome outcome = transferInto(state, *target, *received, fileName);
    if (outcome.stopped)
        return WebFetchResult::Stopped;
    const std::string& status = outcome.status;
    state.HTTPTransferStatus = status;
    if (status == "OK")
        return WebFetchResult::Fetched;
    if (fw::EqualsNoCase(fw::Right(state.WebFile, 3), "swf")) {
        target->remove();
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
    const auto folder = target.parent();
    const auto received = folder ? receivingFile(*folder, target.name()) : std::nullopt;
    state.HTTPTransferStatus.clear();
    state.WebFile = address;
    if (!received || address.empty()) {
        refuseRequest(state);
        return WebFetchResult::Failed;
    }
    const TransferOutcome outcome = transferInto(state, target, *received, target.name());
    if (outcome.stopped)
        return WebFetchResult::Stopped;
    state.HTTPTransferStatus = outcome.status;
    return outcome.status == "OK" ? WebFetchResult::Fetched : WebFetchResult::Failed;
}

} // namespace book
