/*
 * Works out, afresh on each request, where the program's folders are, from Qt's standard
 * locations, the executable's place and one process-wide override. The path functions only return
 * text, while their folder counterparts also create the directory and give nullopt when that
 * fails. The application folder is the override if set, then the environment variable, then the
 * executable's folder.
 */
#include "framework/files/StandardFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace {

// Guards g_applicationFolder, so one thread may set it while another reads it.
std::mutex g_mutex;
std::string g_applicationFolder;

// Relative paths are made absolute first, because fromAbsolutePath refuses them; the root is the
// fall-back, so callers need no failure case.
FolderItem itemOf(const QString& path) {
    auto item = FolderItem::fromAbsolutePath(QDir(path).absolutePath().toStdString());
    return item ? *item : *FolderItem::fromAbsolutePath("/");
}

// The folder, made with its parents when missing. A folder that is there (the usual case, asked
// on every reading of a book) costs one look, not the attempt to make every part of the path.
std::optional<FolderItem> ensuredFolder(const std::string& path) {
    if (path.empty())
        return std::nullopt;
    struct stat info {};
    // stat follows symbolic links, so a link to a folder counts as present.
    const bool there = ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    if (!there && !QDir().mkpath(QString::fromStdString(path)))
        return std::nullopt;
    return itemOf(QString::fromStdString(path));
}

} // namespace

void setApplicationFolder(const std::string& path) {
    std::lock_guard lock(g_mutex);
    // Made absolute now, so a later change of the current folder does not move it: "books" set in
    // /home/u stays "/home/u/books".
    g_applicationFolder =
        path.empty()
            ? std::string()
            : QDir::cleanPath(QDir().absoluteFilePath(QString::fromStdString(path))).toStdString();
}

FolderItem executableFolder() {
    if (QCoreApplication::instance())
        return itemOf(QCoreApplication::applicationDirPath());
    // applicationDirPath needs an application object; before one exists, the Linux link to the
    // running binary serves, and section drops the file name: "/opt/x/app" gives "/opt/x".
    return itemOf(
        QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section('/', 0, -2));
}

FolderItem applicationFolder() {
    {
        std::lock_guard lock(g_mutex);
        if (!g_applicationFolder.empty())
            return itemOf(QString::fromStdString(g_applicationFolder));
    }
    const QString fromEnvironment = qEnvironmentVariable("TESSEL_APP_FOLDER");
    if (!fromEnvironment.isEmpty())
        return itemOf(QDir::cleanPath(QDir().absoluteFilePath(fromEnvironment)));
    return executableFolder();
}

namespace SpecialFolder {

std::string PreferencesPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString();
}

std::string DocumentsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

std::string TemporaryPath() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // An empty cache location must stay empty: appending to it would give "/tmp", the shared
    // folder.
    return cache.isEmpty() ? std::string() : (cache + QStringLiteral("/tmp")).toStdString();
}

std::optional<FolderItem> Preferences() {
    return ensuredFolder(PreferencesPath());
}

std::optional<FolderItem> Documents() {
    return ensuredFolder(DocumentsPath());
}

std::optional<FolderItem> Temporary() {
    const QString path = QString::fromStdString(TemporaryPath());
    if (path.isEmpty())
        return std::nullopt;
    if (!QDir().mkpath(path))
        return std::nullopt;
    const std::string native = QDir(path).absolutePath().toStdString();
    // Ours alone: a real folder (not a link someone planted), owned by us, mode 0700.
    struct stat info {};
    if (::lstat(native.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return std::nullopt;
    // An existing folder with, say, mode 0755 is tightened; if that fails it is not handed out.
    if ((info.st_mode & 0777) != 0700 && ::chmod(native.c_str(), 0700) != 0)
        return std::nullopt;
    return FolderItem::fromAbsolutePath(native);
}

FolderItem ApplicationFolder() {
    return applicationFolder();
}

FolderItem Resources() {
    // Built on executableFolder, so overriding the application folder does not move the pictures.
    return itemOf(QString::fromStdString(executableFolder().absolutePath()) +
                  QStringLiteral("/resources"));
}

} // namespace SpecialFolder

} // namespace fw
