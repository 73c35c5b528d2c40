/*
 * Looks up, lists, renames, copies, moves and removes files and folders by path, and tells what
 * may be read or written. The questions are put to the file system afresh, so an answer may be out
 * of date by the next call. Names pass isPlainName before they are joined to a folder's path.
 * Links are not treated alike: exists and remove look at the link itself, while isDirectory,
 * isLocked and isSameFileAs look at what it leads to. Copies go through AtomicFile, and a move
 * between file systems falls back on such a copy.
 */
#include "framework/files/FolderItem.h"

#include "framework/files/AtomicFile.h"
#include "framework/files/StandardFolders.h"
#include "framework/plugins/UrlEncoding.h"
#include "framework/private/RegularFile.h"
#include "framework/text/Strings.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace {

// One probe for the whole process, empty until a test sets it. isReadable and isWriteable ask it
// first and look at the file system only when it is empty or gives no answer.
FolderItem::AccessProbe& accessProbe() {
    static FolderItem::AccessProbe probe;
    return probe;
}

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

bool hasForbiddenPart(std::string_view name) {
    // The length 3 is given because the set itself holds a NUL, at which a view made from the bare
    // literal would end.
    return name.empty() || name == "." || name == ".." ||
           name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos;
}

std::string joinPath(const std::string& folder, std::string_view name) {
    // The root already ends in a slash, so a child of "/" becomes "/x" and not "//x".
    std::string path = folder;
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
    return path;
}

bool lstatOf(const std::string& path, struct stat& info) {
    return ::lstat(path.c_str(), &info) == 0;
}

// Copies the bytes of `from` into `to`, replacing `to` as a whole (a refused `to` is left as it
// is: lastWriteError says why).
bool copyBytes(const std::string& from, const std::string& to) {
    QFile in(qs(from));
    if (!in.open(QIODevice::ReadOnly)) {
        setLastWriteError(from + " could not be read: " + in.errorString().toStdString() + ".");
        return false;
    }
    AtomicFile out;
    if (!out.open(to))
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 got = in.read(buffer, sizeof buffer);
        // Returning here or after a failed write destroys `out` uncommitted, which drops the
        // temporary file and leaves `to` with its old bytes.
        if (got < 0) {
            setLastWriteError(from + " could not be read: " + in.errorString().toStdString() + ".");
            return false;
        }
        if (got == 0)
            break;
        if (!out.write(std::string_view(buffer, static_cast<size_t>(got))))
            return false;
    }
    if (!out.commit())
        return false;
    // The copy keeps the original's permission bits.
    struct stat info {};
    // Done after the commit, since until then the path still names the old file or nothing. The
    // mask drops the file type that st_mode also holds.
    if (::stat(from.c_str(), &info) == 0)
        ::chmod(to.c_str(), info.st_mode & 07777);
    return true;
}

} // namespace

// True when the name is one path part, both as written and after URL decoding. "a%2Fb" passes the
// first round, decodes to "a/b" and is refused in the second. The decoded text is only for the
// check: callers go on with the name as they gave it.
bool isPlainName(std::string_view name) {
    if (name.empty() || name.size() > 255)
        return false;
    std::string text(name);
    // Decode until nothing changes, so "%252e%252e" cannot hide ".." either.
    for (int round = 0; round < 4; ++round) {
        if (hasForbiddenPart(text))
            return false;
        std::string decoded = DecodeURLComponent(text);
        if (decoded == text)
            return true;
        text = std::move(decoded);
    }
    // A name that still changes at the fourth decoding is refused rather than followed further.
    return false;
}

std::string resolvedPathInside(const std::string& path, const std::string& folder) {
    if (path.empty() || folder.empty())
        return {};
    const std::string root = detail::realPathOf(folder);
    std::string real = detail::realPathOf(path);
    if (root.empty() || real.empty())
        return {};
    // The closing slash keeps "/books2/x" from counting as inside "/books". The folder itself is
    // not inside itself either, as something must follow the prefix.
    const std::string prefix = root == "/" ? root : root + '/';
    if (real.size() <= prefix.size() || real.compare(0, prefix.size(), prefix) != 0)
        return {};
    return real;
}

std::optional<FolderItem> FolderItem::fromAbsolutePath(const std::string& path) {
    // A NUL is refused because system calls would end the path there and reach another file.
    if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos)
        return std::nullopt;
    // Cleaning works on the text alone, without looking at links: "/a/b/../c/" becomes "/a/c".
    // name() and parent() cut at the last slash, so they need a path without one at its end.
    return FolderItem(QDir::cleanPath(qs(path)).toStdString());
}

std::string FolderItem::urlPath() const {
    QString url = QUrl::fromLocalFile(qs(path_)).toString(QUrl::FullyEncoded);
    // Without the closing slash, a relative link resolved against a folder's URL would replace the
    // folder's name instead of going below it.
    if (isDirectory() && !url.endsWith('/'))
        url += '/';
    return url.toStdString();
}

std::string FolderItem::name() const {
    if (path_ == "/")
        return {};
    return path_.substr(path_.rfind('/') + 1);
}

bool FolderItem::setName(const std::string& newName) {
    if (!isPlainName(newName) || !exists())
        return false;
    const auto folder = parent();
    if (!folder)
        return false;
    const std::string target = joinPath(folder->path_, newName);
    if (target == path_)
        return true;
    // Never replace another item; a change of case only is allowed on any file system.
    struct stat info {};
    // Where case is ignored, renaming "Map.txt" to "map.txt" finds the item itself at the target,
    // and the same device and inode let it pass. A link to nothing at the target still counts as
    // another item, because lstat sees it and isSameFileAs cannot match it.
    if (lstatOf(target, info) && !isSameFileAs(FolderItem(target)))
        return false;
    if (std::rename(path_.c_str(), target.c_str()) != 0)
        return false;
    path_ = target;
    return true;
}

// Gives nothing only when the name is not plain. An exact match wins over one that differs in
// case, and when neither exists the item carries the name as asked, so that the caller can create
// it.
std::optional<FolderItem> FolderItem::child(std::string_view name) const {
    if (!isPlainName(name))
        return std::nullopt;
    const std::string exact = joinPath(path_, name);
    struct stat info {};
    if (lstatOf(exact, info))
        return FolderItem(exact);
    // The first entry in name order whose name is the same ignoring case. The folder is read
    // as it lies (a missing book file is looked for on every page turn).
    DIR* folder = ::opendir(path_.c_str());
    if (!folder)
        return FolderItem(exact);
    std::optional<QString> found;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view entryName(entry->d_name);
        if (entryName == "." || entryName == ".." || !EqualsNoCase(entryName, name))
            continue;
        const QString candidate =
            QString::fromUtf8(entryName.data(), static_cast<qsizetype>(entryName.size()));
        // The order of readdir is not fixed, so the smallest name is kept: with "Map.png" and
        // "MAP.png" in the folder, "map.png" finds "MAP.png" each time.
        if (!found || candidate < *found)
            found = candidate;
    }
    ::closedir(folder);
    return FolderItem(found ? joinPath(path_, found->toStdString()) : exact);
}

std::optional<FolderItem> FolderItem::childInside(std::string_view name) const {
    auto item = child(name);
    // A missing child is let through, as there is nothing to resolve yet; one that exists must
    // resolve to a place below this folder.
    if (item && item->exists() && resolvedPathInside(item->path_, path_).empty())
        return std::nullopt;
    return item;
}

std::optional<FolderItem> FolderItem::parent() const {
    if (path_ == "/")
        return std::nullopt;
    const size_t slash = path_.rfind('/');
    // In "/a" the only slash is at 0, and cutting there would leave an empty path instead of the
    // root.
    return FolderItem(slash == 0 ? std::string("/") : path_.substr(0, slash));
}

bool FolderItem::exists() const {
    // Links are not followed, so a link to nothing exists.
    struct stat info {};
    return lstatOf(path_, info);
}

bool FolderItem::isDirectory() const {
    return QFileInfo(qs(path_)).isDir();
}

uint64_t FolderItem::length() const {
    const QFileInfo info(qs(path_));
    // A folder or a missing file gives 0 too, so 0 alone does not mean an empty file.
    return info.isFile() ? static_cast<uint64_t>(info.size()) : 0;
}

bool FolderItem::isReadable() const {
    if (const auto& probe = accessProbe())
        if (const auto answer = probe(path_, false))
            return *answer;
    // Listing a folder needs the read right, and reaching the items in it the search right.
    if (isDirectory())
        return ::access(path_.c_str(), R_OK | X_OK) == 0;
    // A regular file only, opened without waiting (a named pipe would wait for a writer).
    struct stat info {};
    const int fd = detail::openRegularFile(path_, info);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool FolderItem::isWriteable() const {
    if (const auto& probe = accessProbe())
        if (const auto answer = probe(path_, true))
            return *answer;
    if (isDirectory()) {
        // A file is really created, which also tells of a read-only file system; it is removed
        // again when `trial` goes out of scope.
        QTemporaryFile trial(qs(joinPath(path_, ".write-probe-XXXXXX")));
        return trial.open();
    }
    if (exists()) {
        // Only what a whole-file write may replace: a regular file, or a link to one in the same
        // folder; never a named pipe or a device, which are not even opened.
        if (!replacementRefusal(path_).empty())
            return false;
        // Opening for appending changes neither the bytes nor the modification time; it does
        // not wait.
        const int fd =
            ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd < 0)
            return false;
        ::close(fd);
        return true;
    }
    // Nothing stands here yet, so the question becomes whether the folder can take a new file.
    // That folder must exist, so the call goes up one level only.
    const auto folder = parent();
    return folder && folder->isDirectory() && folder->isWriteable();
}

bool FolderItem::isLocked() const {
    struct stat info {};
    // Only the owner's write bit counts, as in setLocked; an item that is not locked may still be
    // closed to this user. A missing item is not locked.
    return ::stat(path_.c_str(), &info) == 0 && (info.st_mode & S_IWUSR) == 0;
}

bool FolderItem::setLocked(bool locked) const {
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0)
        return false;
    // Only the owner's bit changes: locking 0644 gives 0444, and unlocking gives 0644 again.
    const mode_t mode = locked ? (info.st_mode & ~S_IWUSR) : (info.st_mode | S_IWUSR);
    return ::chmod(path_.c_str(), mode & 07777) == 0;
}

bool FolderItem::isSameFileAs(const FolderItem& other) const {
    struct stat a {};
    struct stat b {};
    // An inode number is unique only within its device, so both must match. If either path leads
    // to nothing the answer is false.
    return ::stat(path_.c_str(), &a) == 0 && ::stat(other.path_.c_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::vector<FolderItem> FolderItem::items() const {
    std::vector<FolderItem> result;
    if (!isDirectory())
        return result;
    // Hidden brings in names that start with a dot, and System brings in pipes, sockets and links
    // to nothing. item() counts in the order set here.
    const QStringList entries = QDir(qs(path_)).entryList(QDir::AllEntries | QDir::Hidden |
                                                              QDir::System | QDir::NoDotAndDotDot,
                                                          QDir::Name | QDir::IgnoreCase);
    result.reserve(static_cast<size_t>(entries.size()));
    for (const QString& entry : entries)
        result.push_back(FolderItem(joinPath(path_, entry.toStdString())));
    return result;
}

int FolderItem::count() const {
    return static_cast<int>(items().size());
}

std::optional<FolderItem> FolderItem::item(int index) const {
    // Indexes start at 1. The folder is listed anew on each call, so an index may name another
    // item once the folder has changed; a walk over all the items is steadier and cheaper on one
    // items() result.
    const auto all = items();
    if (index < 1 || index > static_cast<int>(all.size()))
        return std::nullopt;
    return all[static_cast<size_t>(index - 1)];
}

bool FolderItem::remove() const {
    struct stat info {};
    if (!lstatOf(path_, info))
        return false;
    // lstat was used above, so a link to a folder is unlinked and its folder left alone. rmdir
    // takes only an empty folder.
    if (S_ISDIR(info.st_mode))
        return ::rmdir(path_.c_str()) == 0;
    return ::unlink(path_.c_str()) == 0;
}

bool FolderItem::copyFileTo(const FolderItem& destination) const {
    if (!QFileInfo(qs(path_)).isFile())
        return false;
    std::optional<FolderItem> target = destination;
    if (destination.isDirectory())
        target = destination.child(name());
    // The last check keeps a file from being copied onto itself, also when the target reaches it
    // through a link.
    if (!target || target->isDirectory() || isSameFileAs(*target))
        return false;
    return copyBytes(path_, target->path_);
}

bool FolderItem::moveFileTo(const FolderItem& destination) {
    if (!exists())
        return false;
    std::optional<FolderItem> target = destination;
    // A folder moved to itself is not turned into a child of itself; it stays the target and is
    // refused just below.
    if (destination.isDirectory() && !isSameFileAs(destination))
        target = destination.child(name());
    if (!target || target->path_ == path_ || isSameFileAs(*target))
        return false;
    // Unlike setName, this replaces a file that already stands at the target.
    if (std::rename(path_.c_str(), target->path_.c_str()) == 0) {
        path_ = target->path_;
        return true;
    }
    // errno must still be the one rename set, so nothing may come between. Only a regular file is
    // carried across file systems; a folder is refused.
    if (errno != EXDEV || !QFileInfo(qs(path_)).isFile())
        return false;
    // Another file system: the original goes only once the copy is complete.
    if (!copyBytes(path_, target->path_))
        return false;
    ::unlink(path_.c_str());
    path_ = target->path_;
    return true;
}

bool FolderItem::createAsFolder() const {
    if (::mkdir(path_.c_str(), 0777) == 0)
        return true;
    // Creating first and looking afterwards leaves no gap between the two. A folder already there
    // counts as success, a file there or a missing parent as failure.
    return errno == EEXIST && isDirectory();
}

std::unique_ptr<TextInputStream> FolderItem::openAsTextFile() const {
    return TextInputStream::open(path_);
}

std::unique_ptr<TextOutputStream> FolderItem::createTextFile() const {
    return TextOutputStream::create(path_);
}

std::unique_ptr<TextOutputStream> FolderItem::appendToTextFile() const {
    return TextOutputStream::append(path_);
}

std::unique_ptr<BinaryInputStream> FolderItem::openAsBinaryFile() const {
    return BinaryInputStream::open(path_);
}

std::optional<Picture> FolderItem::openAsPicture() const {
    return Picture::fromPngFile(path_);
}

void FolderItem::setAccessProbeForTests(AccessProbe probe) {
    accessProbe() = std::move(probe);
}

std::optional<FolderItem> GetFolderItem(const std::string& path) {
    if (path.empty())
        return applicationFolder();
    auto item = FolderItem::fromAbsolutePath(path);
    if (!item)
        return std::nullopt;
    // The item itself may be missing, but its folder must exist. The root has no parent and
    // passes.
    const auto folder = item->parent();
    if (folder && !folder->isDirectory())
        return std::nullopt;
    return item;
}

} // namespace fw
