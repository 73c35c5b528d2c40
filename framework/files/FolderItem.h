#pragma once

// A file or folder by its absolute path, existing or not: the book reader's view of the file
// system. Children are found by name with a case-insensitive fall-back (book files differ in
// case from the names that refer to them), and a name that comes from data can never leave its
// folder. Wraps QFileInfo/QDir and a few POSIX calls.

#include "framework/files/BinaryStream.h"
#include "framework/files/TextStreams.h"
#include "framework/graphics/Picture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// True when `name` can name an item inside a folder: not empty, at most 255 bytes, not "." or
// "..", and no "/", "\", NUL, also after percent-decoding ("%2e%2e", "%2F" are refused).
bool isPlainName(std::string_view name);

// The real path of `path` (every symbolic link on its way resolved) when it lies inside the
// folder `folder` (resolved the same way); "" when it lies elsewhere, does not exist, or is a
// link that leads nowhere. The one test of whether a file a book names stays inside its folder:
// a name can be plain and still lead out through a link.
std::string resolvedPathInside(const std::string& path, const std::string& folder);

class FolderItem {
public:
    // The item of an absolute path ("/a/b/c.txt"); the path is cleaned ("//", "/./", "/x/..").
    // nullopt for a relative or empty path.
    static std::optional<FolderItem> fromAbsolutePath(const std::string& path);

    const std::string& absolutePath() const { return path_; }
    // The file URL ("file:///a/b%20c.txt"); a folder's ends with "/" so relative links resolve
    // inside it.
    std::string urlPath() const;
    // The name as stored on disk (the last part of the path); "" for the root.
    std::string name() const;
    // Renames the item within its folder; refuses names that are not plain, and never replaces
    // another item. False when the item is missing or the rename fails.
    bool setName(const std::string& newName);

    // The item named `name` inside this folder, which need not exist. An existing entry with
    // exactly that name comes first, then one whose name differs only in case; otherwise the
    // item of the exact name. nullopt when the name is not plain.
    std::optional<FolderItem> child(std::string_view name) const;
    // The same item, when it stays inside this folder: nullopt also when the entry is a symbolic
    // link that leads out of the folder (resolvedPathInside) or nowhere. A missing entry is
    // returned as child() returns it. For names that a book or the network supplies, of files
    // that are read, shown, copied or played.
    std::optional<FolderItem> childInside(std::string_view name) const;
    // The enclosing folder; nullopt for the root.
    std::optional<FolderItem> parent() const;

    bool exists() const;
    bool isDirectory() const;
    // Bytes of a file (0 for folders and missing items).
    uint64_t length() const;
    // Whether the item can be read, written (a missing item: created in its folder). A real
    // attempt, not a look at mode bits, that never waits: a file is readable or writeable only
    // when it is a regular file (writeable also through a link to one in the same folder, as
    // whole-file writes replace it); a named pipe, a device or a socket is neither, and is not
    // opened.
    bool isReadable() const;
    bool isWriteable() const;
    // Locked means the owner-write bit is clear.
    bool isLocked() const;
    bool setLocked(bool locked) const;
    // Same file on disk (device and inode), whatever the spelling of the paths.
    bool isSameFileAs(const FolderItem& other) const;

    // Entries of a folder: subfolders and hidden entries included, in name order ignoring
    // case. count() is 0 for a file or a missing folder; item(i) counts from 1.
    int count() const;
    std::optional<FolderItem> item(int index) const;
    std::vector<FolderItem> items() const;

    // Deletes a file, a symbolic link (not what it points to) or an EMPTY folder; never
    // recursive. False when nothing was deleted; callers may ignore it.
    bool remove() const;
    // Copies a file to `destination`: a folder (the copy gets this file's name) or a file,
    // which is replaced as a whole (AtomicFile.h: never anything but a regular file; its
    // lastWriteError says why). Refuses (false, both untouched) when the destination is this
    // file itself.
    bool copyFileTo(const FolderItem& destination) const;
    // Moves a file or folder to `destination` (a folder, or the new item), also to another file
    // system for files (copy, then delete the original only when the copy is complete). The
    // item then names the new place. Refuses a move onto itself.
    bool moveFileTo(const FolderItem& destination);
    // Creates this folder (its parent must exist); true when it exists afterwards as a folder.
    bool createAsFolder() const;

    std::unique_ptr<TextInputStream> openAsTextFile() const;
    std::unique_ptr<TextOutputStream> createTextFile() const;
    std::unique_ptr<TextOutputStream> appendToTextFile() const;
    std::unique_ptr<BinaryInputStream> openAsBinaryFile() const;
    // A PNG picture, whatever the extension; nullopt when the file is no readable PNG.
    std::optional<Picture> openAsPicture() const;

    bool operator==(const FolderItem& other) const { return path_ == other.path_; }

    // Tests may answer readability/writeability probes: return nullopt to let the real probe
    // run. Pass an empty function to remove the override.
    using AccessProbe = std::function<std::optional<bool>(const std::string& path, bool write)>;
    static void setAccessProbeForTests(AccessProbe probe);

private:
    explicit FolderItem(std::string path) : path_(std::move(path)) {}
    std::string path_;
};

// The item of a path as the book logic writes it: "" is the application folder; an absolute
// path gives its item (existing or not) when its parent folder exists, otherwise nullopt.
// Relative paths are never resolved (nullopt).
std::optional<FolderItem> GetFolderItem(const std::string& path);

} // namespace fw
