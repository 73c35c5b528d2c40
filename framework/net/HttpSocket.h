#pragma once

// HTTP client socket: GET into a file, GET or form POST into memory, each reported by one event.
// Wraps QNetworkAccessManager (one manager and at most one QNetworkReply at a time).
//
// Rules the socket keeps:
// - A reply that carries an HTTP status raises DownloadComplete or PageReceived whatever the
//   status (403, 404, 500, a redirect); only a transfer that has no complete reply raises Error,
//   with a code from HTTPSocketError below.
// - Redirects are not followed: the 3xx status is reported like any other.
// - One reply per request: a new request, Disconnect, Purge, Close and the destructor abort the
//   running one, whose late signals are dropped (no event is raised for it).
// - Every transfer has a time-out (no data for `Timeout` milliseconds), reported as an Error.
// - A reply larger than `MaxBytes` fails with TooLarge: refused at its Content-Length, or
//   stopped before the byte that passes the limit; nothing past the limit is kept. A reply into
//   memory has a limit even when none is set (16 MiB).
// - A POST goes out once, on a connection that ends with it: when its reply is reset or is not
//   HTTP, it fails (ConnectionLost) instead of being sent again.
// - A download is written to a temporary file the socket creates itself beside its target (a
//   fresh name, never an item that is already there, never through a link: AtomicFile.h), which
//   replaces the target only on status 200, and only once CheckReceivedFile, when set, has
//   accepted it; for any other outcome the target is left as it was and nothing is left beside
//   it. The target follows the rule of every whole-file write: a regular file, nothing yet, or a
//   link to a regular file in the link's own folder (replaced at the file it leads to); a link
//   out of its folder, to nothing or to what is not a regular file, a folder, a named pipe, a
//   device is refused before the request goes out (Error with FileError, DownloadProblem saying
//   why). A download confined to a folder (Get's `within`: a book's folder) is refused the same
//   way when a folder on the way down to its target is a link out of that folder or to nothing,
//   and its file is written in the target's folder as it was reached then, never through a link
//   put on the way later (AtomicFile.h). A write the disk or the file-size limit stops fails
//   the download (FileError, DownloadProblem "... could not be written: File too large.") and
//   leaves nothing.
// - Events are raised from the event loop, never from inside the call that starts a request.
// - A socket is a control without a widget; it works outside a window too, and its window's
//   closing abandons the running request.

#include "framework/plugins/UrlEncoding.h"
#include "framework/ui/Control.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fw {

// The codes of the Error event. The numbers are this program's own and never change.
namespace HTTPSocketError {
inline constexpr int NetworkFailure = 100;      // any other failure of the network layer
inline constexpr int ConnectionLost = 102;      // the peer closed or reset before the reply ended
inline constexpr int HostNotFound = 103;        // the host name could not be resolved
inline constexpr int ConnectionRefused = 104;   // nothing listens on the address and port
inline constexpr int SecureChannelFailed = 105; // TLS handshake or certificate failure
inline constexpr int InvalidRequest = 106;      // empty or malformed address, scheme not http(s)
inline constexpr int TooLarge = 107;            // the reply is larger than the socket's MaxBytes
inline constexpr int FileError = 108;           // the download's file cannot be written
inline constexpr int TimedOut = 109;            // no data within the socket's time-out
inline constexpr int ProtocolError = 110;       // the peer's answer is not HTTP
inline constexpr int Unusable = 111;            // CheckReceivedFile refused the download's reply
} // namespace HTTPSocketError

using HTTPHeaders = std::vector<std::pair<std::string, std::string>>;

class HTTPSocket : public Control {
public:
    HTTPSocket();
    ~HTTPSocket() override;

    // Fetches `url` into the file at path `file`, confined to the file's own folder; ends with
    // DownloadComplete or Error.
    void Get(const std::string& url, const std::string& file);
    // The same, confined to the folder `within`, which holds the file's folder or is it: every
    // folder on the way down from `within` is its own or a link that stays inside it.
    void Get(const std::string& url, const std::string& file, const std::string& within);
    // Fetches `url` into memory; ends with PageReceived or Error.
    void Get(const std::string& url);
    // The fields of the next Post, sent in this order as application/x-www-form-urlencoded.
    void SetFormData(FormFields fields);
    // Posts the form data to `url`, reply into memory; ends with PageReceived or Error.
    void Post(const std::string& url);

    // True while a request runs.
    bool IsConnected() const;
    // Each abandons the running request silently.
    void Disconnect();
    void Purge();
    void Close();

    // Milliseconds without any data after which a transfer fails with TimedOut (default 30000).
    int Timeout() const;
    void setTimeout(int milliseconds);
    // The largest reply body taken, in bytes; 0 (the default) for no limit on a download into a
    // file, and 16 MiB on a reply into memory.
    std::int64_t MaxBytes() const;
    void setMaxBytes(std::int64_t bytes);

    // "OK" (200), "404", "Path error" (403), otherwise "HTTP " and the status.
    static std::string statusText(int httpStatus);
    // "Socket Error: " and the code.
    static std::string errorText(int errorCode);
    // What an error code means, in words ("the connection was lost"); "" for an unknown code.
    static std::string errorMeaning(int errorCode);
    // Why the last download into a file ended with FileError or Unusable: the write's sentence
    // ("/b/page2.pag is a link that leads out of its folder: it was not written.") or what
    // CheckReceivedFile answered; "" after any other outcome.
    const std::string& DownloadProblem() const;

    // Asked on status 200, before a download takes its target's place, with the path of the
    // file that holds the whole reply: "" lets it take the place; any other answer (why the
    // reply cannot be the target) discards it and ends the download with Error(Unusable).
    std::function<std::string(const std::string& receivedFile)> CheckReceivedFile;

    std::function<void(const std::string& url, int status, const HTTPHeaders& headers,
                       const std::string& file)>
        DownloadComplete;
    std::function<void(const std::string& url, int status, const HTTPHeaders& headers,
                       const std::string& content)>
        PageReceived;
    std::function<void(int code)> Error;
    // Bytes received so far, the announced total (-1 when unknown) and the bytes just received.
    std::function<void(std::int64_t bytes, std::int64_t total, const std::string& newData)>
        ReceiveProgress;

protected:
    bool eventsAllowed() const override;
    void windowClosed() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace fw
