/*
 * Decides which addresses may leave the program. Text is parsed into a URL, its scheme is checked,
 * and a file URL must also pass isGeneratedFile(), which consults the registered paths, the book
 * folder and the Temporary folder. showUrl() opens the string acceptedUrl() returns, never the raw
 * text. The two Open functions check a file, register it and then call ShowURL(). The registered
 * set and the book folder are shared by the whole process.
 */
#include "framework/desktop/DesktopUrlOpener.h"

#include "framework/files/FolderItem.h"
#include "framework/files/StandardFolders.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace fw {

namespace {

// Paths go in through cleanAbsolute() and are looked up in the same form. No entry is removed
// here.
QSet<QString>& generatedFiles() {
    static QSet<QString> files;
    return files;
}

QString& bookFolder() {
    static QString folder;
    return folder;
}

// Works on the text alone, without following links: "/tmp/a/../b.html" becomes "/tmp/b.html".
QString cleanAbsolute(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Inside the local book's folder, links resolved: an existing file whose real place is there.
bool isInBookFolder(const QString& localPath) {
    return !bookFolder().isEmpty() &&
           !resolvedPathInside(localPath.toStdString(), bookFolder().toStdString()).empty();
}

bool isGeneratedFile(const QString& localPath) {
    const QString path = cleanAbsolute(localPath);
    if (generatedFiles().contains(path) || isInBookFolder(path))
        return true;
    if (const auto temporary = SpecialFolder::Temporary()) {
        const QString folder = QDir::cleanPath(QString::fromStdString(temporary->absolutePath()));
        // The added slash keeps out siblings: with "/tmp/app", "/tmp/app/r.html" passes but
        // "/tmp/app2/r.html" does not.
        return path.startsWith(folder + '/');
    }
    return false;
}

} // namespace

std::optional<std::string> DesktopUrlOpener::acceptedUrl(const std::string& text) {
    const QString address = QString::fromStdString(text).trimmed();
    if (address.isEmpty())
        return std::nullopt;
    QUrl url;
    // Text with a scheme keeps it, so "javascript:x" is refused below instead of being guessed
    // into a web address.
    static const QRegularExpression hasScheme("^[A-Za-z][A-Za-z0-9+.-]*:");
    if (address.startsWith('/'))
        url = QUrl::fromLocalFile(address);
    else if (hasScheme.match(address).hasMatch())
        url = QUrl(address, QUrl::TolerantMode);
    else
        url = QUrl::fromUserInput(address); // "www.x.com" is a relative URL to QUrl itself
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    bool accepted = false;
    if (scheme == "http" || scheme == "https")
        accepted = !url.host().isEmpty();
    else if (scheme == "mailto")
        accepted = !url.path().isEmpty();
    else if (scheme == "file")
        accepted = url.isLocalFile() && url.host().isEmpty() && isGeneratedFile(url.toLocalFile());
    if (!accepted)
        return std::nullopt;
    // Percent-encoded, so a space in a file name travels as %20 and showUrl() can parse the result
    // again.
    return url.toString(QUrl::FullyEncoded).toStdString();
}

bool DesktopUrlOpener::showUrl(const std::string& url) {
    const auto accepted = acceptedUrl(url);
    if (!accepted)
        return false;
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(*accepted)));
}

void DesktopUrlOpener::registerGeneratedFile(const std::string& path) {
    generatedFiles().insert(cleanAbsolute(QString::fromStdString(path)));
}

void DesktopUrlOpener::setBookFolder(const std::string& folder) {
    // canonicalFilePath() gives "" for a folder that does not exist, which leaves no book folder
    // set.
    bookFolder() =
        folder.empty() ? QString() : QFileInfo(QString::fromStdString(folder)).canonicalFilePath();
}

bool OpenBookVideo(const std::string& path) {
    static const QSet<QString> kVideoSuffixes = {"mov", "mp4", "m4v", "avi", "wmv"};
    const QFileInfo file(QString::fromStdString(path));
    if (path.empty() || !file.isAbsolute() || !file.isFile() ||
        !kVideoSuffixes.contains(file.suffix().toLower()))
        return false;
    // Must come before ShowURL(): a video outside the book and Temporary folders is accepted only
    // once registered.
    DesktopUrlOpener::registerGeneratedFile(path);
    return ShowURL(
        QUrl::fromLocalFile(cleanAbsolute(file.absoluteFilePath())).toString().toStdString());
}

bool OpenGeneratedPage(const std::string& path) {
    const QString file = QString::fromStdString(path);
    if (path.empty() || !QFileInfo(file).isAbsolute() || !QFileInfo(file).isFile())
        return false;
    DesktopUrlOpener::registerGeneratedFile(path);
    return ShowURL(QUrl::fromLocalFile(cleanAbsolute(file)).toString().toStdString());
}

} // namespace fw
