#pragma once

// The program's own URL scheme, "tessel", through which the web view plays Flash movies. Each
// load that plays movies serves one folder under a host of its own ("tessel://f7/"), so two
// loads never share an origin. A host serves the files of its folder and nothing outside it; and,
// under the reserved folder ".tessel" (FlashPlayer.h), the Flash player's files, the player's
// prelude and the pages the layer made for that load. HTML files of the folder are served with
// the player's scripts put in. Only the host's own pages (and the program's loads) may ask it
// for anything. Every HTML page it serves carries kContentPolicy, which keeps the page and its
// frames to the host's own files: no WebSocket, fetch, beacon, frame or picture of another
// address, no worker made from a data: address (the engine's request filters refuse the same, for
// workers too). The engine's side (its scheme handler, which asks answerRequest()) is in the web
// engine library (framework/web/engine/).

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <memory>
#include <vector>

namespace fw::detail {

inline constexpr char kContentScheme[] = "tessel";
// The content security policy of every served page, put in as a meta element at the start of its
// head (the engine takes no headers from the scheme). The player needs scripts and WebAssembly it
// compiles itself, and calls page functions for a movie through Function; book pages have
// inline scripts and styles. Workers come only from the host's files and from blob: addresses
// (the player's timer); one made from a data: address would have an origin of its own.
inline constexpr char kContentPolicy[] =
    "default-src 'self' data: blob: 'unsafe-inline' 'unsafe-eval' 'wasm-unsafe-eval'; "
    "worker-src 'self' blob:";
// HTML pages are read whole (to put the player's scripts in); larger ones are not served.
inline constexpr qint64 kMaxServedPageBytes = 32LL * 1024 * 1024;

// One folder served under a host of its own while this object lives.
class ServedFolder {
public:
    ~ServedFolder();
    ServedFolder(const ServedFolder&) = delete;
    ServedFolder& operator=(const ServedFolder&) = delete;

    const QString& folder() const { return folder_; }
    const QString& host() const { return host_; }
    // The address of a file of the folder, by its name (or relative path, "/" between parts).
    QUrl fileAddress(const QString& relativePath) const;
    // Serves `html` under the host's pages and returns its address.
    QUrl addPage(const QByteArray& html);
    // The page added under `name` ("3.htm"); empty when none.
    QByteArray page(const QString& name) const;

private:
    friend std::shared_ptr<ServedFolder> serveFolderOnHost(const QString& folder,
                                                           const QString& host);
    ServedFolder(QString folder, QString host)
        : folder_(std::move(folder)), host_(std::move(host)) {}

    QString folder_;
    QString host_;
    std::vector<QByteArray> pages_;
};

// Serves `folder` (an absolute path; "" for none of the disk, only the reserved folder) under a
// new host.
std::shared_ptr<ServedFolder> serveFolder(const QString& folder);
// Serves `folder` under `host`, which another served folder had (a page made ahead of need, whose
// view now shows this load): that one no longer answers.
std::shared_ptr<ServedFolder> serveFolderOnHost(const QString& folder, const QString& host);

// What the scheme answers a request with.
struct ServedReply {
    enum class Kind { File, Bytes, Refused, NotFound };
    Kind kind = Kind::NotFound;
    QString file;        // Kind::File: the file to send
    QByteArray bytes;    // Kind::Bytes: the text to send
    QByteArray mimeType; // File and Bytes
};
// The answer to a GET of `url` asked by a page of `initiator` (empty for the program's own
// loads).
ServedReply answerRequest(const QUrl& url, const QUrl& initiator = {});

// The file that `encodedPath` ("/sub/a%20b.swf", as the address carries it) names inside the
// folder `root`: its canonical path; "" when a part is empty, ".", "..", or decodes to a
// separator or NUL, or when the file (after links are followed) is not a file inside `root`.
QString fileInside(const QString& root, const QString& encodedPath);
// The page with kContentPolicy put in at the start of its head.
QByteArray withContentPolicy(const QByteArray& html);
// Whether a file name is an HTML page's (".htm", ".html", any letter case).
bool isHtmlFileName(const QString& fileName);
// The MIME type the scheme sends a file with, by its extension.
QByteArray mimeTypeOf(const QString& fileName);

} // namespace fw::detail
