/*
 * Answers requests for the program's own scheme from folders on disk and from pages held in
 * memory. serveFolder enters a folder in a table under its host, and the entry lasts as long as
 * the caller holds the returned object. answerRequest checks scheme and initiator, finds the
 * folder by host, then takes the reply from the reserved paths or from the disk. Every disk path,
 * the player's included, goes through fileInside, which decides what may be read. HTML replies get
 * the content policy last, on their way out.
 */
#include "framework/private/ContentScheme.h"

#include "framework/files/FolderItem.h"
#include "framework/private/FlashPlayer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <utility>

namespace fw::detail {

namespace {

// Kept to the end of the process: a viewer may outlive static destruction.
QHash<QString, std::weak_ptr<ServedFolder>>& servedFolders() {
    // The entries are weak, so the table never keeps a folder served; only its holders do.
    static auto* folders = new QHash<QString, std::weak_ptr<ServedFolder>>;
    return *folders;
}

ServedReply refused() {
    return {ServedReply::Kind::Refused, {}, {}, {}};
}

ServedReply notFound() {
    return {ServedReply::Kind::NotFound, {}, {}, {}};
}

// A file of the served folder; HTML comes with the player's scripts put in.
ServedReply folderFile(const QString& root, const QString& encodedPath) {
    const QString file = fileInside(root, encodedPath);
    if (file.isEmpty())
        return refused();
    if (!isHtmlFileName(file))
        return {ServedReply::Kind::File, file, {}, mimeTypeOf(file)};
    QFile page(file);
    // The size is checked before reading, since the whole page is held in memory while the scripts
    // are put in.
    if (page.size() > kMaxServedPageBytes || !page.open(QIODevice::ReadOnly))
        return notFound();
    return {ServedReply::Kind::Bytes, {}, withPlayerScripts(page.readAll()), mimeTypeOf(file)};
}

// The reserved folder: the prelude, the player's files and the pages the layer made.
ServedReply reservedFile(const ServedFolder& served, const QString& encodedPath) {
    if (encodedPath == kPreludePath)
        return {ServedReply::Kind::Bytes, {}, playerPreludeScript(), "text/javascript"};
    const QString playerPath = kPlayerPath, pagesPath = kPagesPath;
    if (encodedPath.startsWith(playerPath)) {
        const QString player = flashPlayerFolder();
        if (player.isEmpty())
            return notFound();
        // Starts one character before the end of the prefix, because fileInside refuses a path
        // that does not begin with "/".
        const QString file = fileInside(player, encodedPath.mid(playerPath.size() - 1));
        return file.isEmpty() ? refused()
                              : ServedReply{ServedReply::Kind::File, file, {}, mimeTypeOf(file)};
    }
    if (encodedPath.startsWith(pagesPath)) {
        const QByteArray page = served.page(encodedPath.mid(pagesPath.size()));
        return page.isEmpty() ? notFound()
                              : ServedReply{ServedReply::Kind::Bytes, {}, page, "text/html"};
    }
    return notFound();
}

} // namespace

// No owner is left by now, so this folder's own entry reads as expired. An entry that is still
// alive belongs to a later folder under the same host and must stay.
ServedFolder::~ServedFolder() {
    // Unless another folder has taken the host over.
    if (servedFolders().value(host_).expired())
        servedFolders().remove(host_);
}

QUrl ServedFolder::fileAddress(const QString& relativePath) const {
    QUrl url;
    url.setScheme(kContentScheme);
    url.setHost(host_);
    QString path;
    // Each part is encoded by itself, so a "#" or "?" in a file name cannot end the path: "sub/a
    // b.swf" gives "/sub/a%20b.swf".
    for (const QString& part : relativePath.split('/', Qt::SkipEmptyParts))
        path += '/' + QString::fromLatin1(QUrl::toPercentEncoding(part));
    // The path is encoded already; the default decoded mode would turn its "%20" into "%2520".
    url.setPath(path.isEmpty() ? "/" : path, QUrl::TolerantMode);
    return url;
}

QUrl ServedFolder::addPage(const QByteArray& html) {
    pages_.push_back(html);
    QUrl url;
    url.setScheme(kContentScheme);
    url.setHost(host_);
    // The number is the count after adding, so the first page is "1.htm". Pages are never removed,
    // which keeps earlier numbers pointing at the same page.
    url.setPath(QString(kPagesPath) + QString::number(pages_.size()) + ".htm");
    return url;
}

QByteArray ServedFolder::page(const QString& name) const {
    if (!name.endsWith(".htm"))
        return {};
    bool ok = false;
    const qsizetype number = name.chopped(4).toLongLong(&ok);
    // Writing the number out again leaves one name for each page: "01.htm" also parses as 1 but is
    // not "1.htm", so it finds nothing.
    if (!ok || number < 1 || number > qsizetype(pages_.size()) ||
        name != QString::number(number) + ".htm")
        return {};
    return pages_[std::size_t(number - 1)];
}

std::shared_ptr<ServedFolder> serveFolderOnHost(const QString& folder, const QString& host) {
    // The constructor is private, which rules out std::make_shared. An empty folder stays empty,
    // and fileInside then refuses every path in it.
    std::shared_ptr<ServedFolder> served(new ServedFolder(
        folder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath()),
        host));
    // Replaces any entry of this host; the earlier folder may live on, but requests no longer find
    // it.
    servedFolders().insert(host, served);
    return served;
}

std::shared_ptr<ServedFolder> serveFolder(const QString& folder) {
    static quint64 lastHost = 0;
    return serveFolderOnHost(folder, "f" + QString::number(++lastHost));
}

ServedReply answerRequest(const QUrl& url, const QUrl& initiator) {
    if (url.scheme() != kContentScheme)
        return refused();
    const QString host = url.host().toLower();
    // A host's own pages only; the program's own loads come without an initiator.
    if (initiator.isValid() && !initiator.isEmpty() &&
        (initiator.scheme() != kContentScheme || initiator.host().toLower() != host))
        return refused();
    // The locked pointer keeps the folder alive until the reply is made.
    const std::shared_ptr<ServedFolder> served = servedFolders().value(host).lock();
    if (!served)
        return notFound();
    // The path stays encoded so that fileInside can split it before decoding; decoded here, a
    // "%2F" could no longer be told from a real separator.
    const QString path = url.path(QUrl::FullyEncoded);
    const QString reserved = QString("/") + kReservedFolder + "/";
    // The reserved prefix is tested first, so a folder of that name on the disk is never reached.
    ServedReply reply = path.startsWith(reserved) ? reservedFile(*served, path)
                                                  : folderFile(served->folder(), path);
    if (reply.kind == ServedReply::Kind::Bytes && reply.mimeType == "text/html")
        reply.bytes = withContentPolicy(reply.bytes);
    return reply;
}

QByteArray withContentPolicy(const QByteArray& html) {
    QByteArray out = html;
    // A policy in a meta element does not cover what stands before it, hence the start of the
    // head. The policy text must hold no double quote, which would end the attribute.
    out.insert(headStartOf(html), QByteArray("<meta http-equiv=\"Content-Security-Policy\" "
                                             "content=\"") +
                                      kContentPolicy + "\">");
    return out;
}

QString fileInside(const QString& root, const QString& encodedPath) {
    if (root.isEmpty() || !encodedPath.startsWith('/'))
        return {};
    QStringList parts;
    // Splits first and decodes each part once, so "%2e%2e" is caught as ".." and "a%2Fb" as a name
    // with a separator. The path "/" leaves one empty part and is refused too.
    for (const QString& part : encodedPath.mid(1).split('/')) {
        const QString name = QUrl::fromPercentEncoding(part.toUtf8());
        if (name.isEmpty() || name == "." || name == ".." || name.contains('/') ||
            name.contains('\\') || name.contains(QChar(0)))
            return {};
        parts.push_back(name);
    }
    const QString file = QString::fromStdString(
        resolvedPathInside(QDir(root).filePath(parts.join('/')).toStdString(), root.toStdString()));
    // Also turns down folders, and an empty result from resolvedPathInside.
    return QFileInfo(file).isFile() ? file : QString();
}

bool isHtmlFileName(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == "htm" || suffix == "html";
}

QByteArray mimeTypeOf(const QString& fileName) {
    // "htm" and "html" must stay in step with isHtmlFileName, and as "text/html", since
    // answerRequest adds the policy by that type. Browsers compile WebAssembly from a stream only
    // when it comes as "application/wasm".
    static const QHash<QString, QByteArray> types = {
        {"wasm", "application/wasm"},
        {"js", "text/javascript"},
        {"swf", "application/x-shockwave-flash"},
        {"htm", "text/html"},
        {"html", "text/html"},
        {"css", "text/css"},
        {"json", "application/json"},
        {"txt", "text/plain"},
        {"xml", "text/xml"},
        {"png", "image/png"},
        {"gif", "image/gif"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"svg", "image/svg+xml"},
        {"mp3", "audio/mpeg"},
        {"wav", "audio/wav"},
        {"mp4", "video/mp4"},
        {"flv", "video/x-flv"},
    };
    return types.value(QFileInfo(fileName).suffix().toLower(), "application/octet-stream");
}

} // namespace fw::detail
