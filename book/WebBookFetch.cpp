#include "book/WebBookFetch.h"

#include "app/ModGlobal.h"
#include "framework/EventLoop.h"
#include "framework/Services.h"
#include "framework/Strings.h"
#include "framework/TextStreams.h"
#include "framework/net/HttpSocket.h"

namespace book {

namespace {

bool running = false;

struct RunningFlag {
    RunningFlag() { running = true; }
    ~RunningFlag() { running = false; }
};

} // namespace

bool webFetchRunning() {
    return running;
}

WebFetchResult downloadWebFile(WebFetchState& state, const std::string& baseAddress,
                               const std::string& fileName, AbsentFileNotice absent) {
    state.SWFNotFound = false;
    if (!ModGlobal::WriteOKTemporary)
        return WebFetchResult::NotAllowed;
    if (running)
        return WebFetchResult::Refused;
    RunningFlag flag;

    const auto folder = ModGlobal::bookFolder();
    const auto target =
        folder && fw::isPlainName(fileName) ? folder->child(fileName) : std::nullopt;
    state.HTTPTransferStatus.clear();
    state.WebFile = baseAddress + fileName;
    if (!target || state.WebFile.empty()) {
        state.HTTPTransferStatus = fw::HTTPSocket::errorText(fw::HTTPSocketError::InvalidRequest);
        return WebFetchResult::Failed;
    }

    // This fetch's own status: a late event of an abandoned socket never reaches it.
    std::string status;
    fw::HTTPSocket socket;
    socket.DownloadComplete = [&status](const std::string&, int httpStatus, const fw::HTTPHeaders&,
                                        const std::string&) {
        status = fw::HTTPSocket::statusText(httpStatus);
    };
    socket.Error = [&status](int code) { status = fw::HTTPSocket::errorText(code); };
    socket.Get(state.WebFile, target->absolutePath());
    state.CurDownLoadFile = target;
    state.StopWebDownload = false;

    fw::pumpUntil([&] { return !status.empty() || state.StopWebDownload; }, webFetchTimeoutMs);
    state.CurDownLoadFile.reset();

    if (status.empty()) {
        // Stopped, timed out or the program is quitting: the transfer is abandoned. The socket
        // writes the target only on status 200, so nothing partial is left behind.
        socket.Disconnect();
        if (state.StopWebDownload)
            return WebFetchResult::Stopped;
        status = fw::HTTPSocket::errorText(fw::HTTPSocketError::TimedOut);
    }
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
    fw::MsgBox("Error during HTTP file transfer: " + status + fw::EndOfLine() +
               "File: " + state.WebFile);
    return WebFetchResult::Failed;
}

} // namespace book
