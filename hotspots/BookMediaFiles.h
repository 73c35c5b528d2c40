#pragma once

// The book-folder files the hot-spot actions use, by names taken from a Tag, a box file or a
// package: a name that is not a plain file name names no file (the action treats it as missing).
// For a web-hosted book the copy in the book folder is the cache: fetched when missing, while the
// Temporary folder is writeable.

#include "hotspots/HotSpotPage.h"

#include "framework/FolderItem.h"

#include <optional>
#include <string>
#include <vector>

namespace hotspots {

// The book folder's item of that name; nullopt when there is no book folder or the name is not
// plain.
std::optional<fw::FolderItem> bookFolderFile(const std::string& name);

// Whether a copy of no bytes in the book folder is deleted, so that it is fetched again.
enum class EmptyCopy { Refetch, Keep };

// The book folder's item of that name. For a web-hosted book it also becomes Pages.LocalFile, an
// empty copy is deleted (EmptyCopy::Refetch), and a missing one is fetched while
// ModGlobal.WriteOKTemporary is set and, with `unlessStopped`, no media stop asked fetches to
// end. A book on disk fetches nothing.
std::optional<fw::FolderItem> cachedBookFile(HotSpotPage& page, const std::string& name,
                                             EmptyCopy empty, bool unlessStopped = false);

// The whole text of a book file read "UTF-8 when valid, else MacRoman"; "" when it is missing or
// cannot be read.
std::string bookFileText(const std::optional<fw::FolderItem>& file);

// Replaces the working table's rows (Pages.lbDat) with the rows of an in-place box file.
void fillRecordTable(HotSpotPage& page, const std::vector<std::vector<std::string>>& rows);

// The Documents folder's copy of a video, under the video's own name. A file already there is
// used as it stands; otherwise the video is copied there and the copy is listed in
// ModGlobal.DelVideoFiles (once, and only when the copy was made), for deletion when the book
// window closes. nullopt when there is no Documents folder.
std::optional<fw::FolderItem> documentsCopyOf(const fw::FolderItem& video);

// Hands a file the book ships (a video, a page) to the desktop: it is registered as one the
// program may open and passed to show-URL. False when the desktop refused it.
bool showBookFileOnDesktop(const fw::FolderItem& file);

} // namespace hotspots
