#pragma once

// The book-folder files the hot-spot and media actions use, by names taken from a Tag, a box file
// or a package: a name that is not a plain file name, or a link out of the book folder, names no
// file (the action treats it as missing). For a web-hosted book the copy in the book folder is the
// cache: fetched when missing, while the Temporary folder is writeable.

#include "media/MediaHost.h"

#include "framework/files/FolderItem.h"

#include <optional>
#include <string>
#include <vector>

namespace media {

// Whether the book window is closing or has closed: a fetch, a message box and the media stop let
// events run, and the action that waited then leaves the window alone (it opens, plays, launches
// and reports nothing).
bool bookWindowGone(MediaHost& page);

// The book folder's item of that name (ModGlobal.bookFile); nullopt when there is no book
// folder, the name is not plain, or the item is a link out of the book folder.
std::optional<fw::FolderItem> bookFolderFile(const std::string& name);

// Whether a file ends in the name's last three letters (case ignored): a name that found a file
// of another kind through the case-blind look-up names none.
bool endsLikeName(const fw::FolderItem& file, const std::string& name);

// Whether a copy of no bytes in the book folder is deleted, so that it is fetched again.
enum class EmptyCopy { Refetch, Keep };

// The book folder's item of that name. For a web-hosted book it also becomes Pages.LocalFile, an
// empty copy is deleted (EmptyCopy::Refetch), and a missing one is fetched while
// ModGlobal.WriteOKTemporary is set and, with `unlessStopped`, no media stop asked fetches to
// end. A book on disk fetches nothing. Nothing (nullopt) once the book window has gone.
std::optional<fw::FolderItem> cachedBookFile(MediaHost& page, const std::string& name,
                                             EmptyCopy empty, bool unlessStopped = false);

// The whole text of a book file read "UTF-8 when valid, else MacRoman"; "" when it is missing or
// cannot be read.
std::string bookFileText(const std::optional<fw::FolderItem>& file);

// The video to play when the reader runs videos from the hard disk: the Documents folder's copy,
// under the video's own name. A file already there is used when it has the video's length (an
// earlier copy); otherwise the video is copied there and the copy is listed in
// ModGlobal.DelVideoFiles (once, and only when the copy was made), for deletion when the book
// window closes. A file of another length there (not a copy of this video: it is left alone),
// a copy that fails, or no Documents folder: the book's own video.
fw::FolderItem documentsCopyOf(const fw::FolderItem& video);

// Hands a page the book ships to the desktop: it is registered as one the program may open and
// passed to show-URL. False when the desktop refused it.
bool showBookFileOnDesktop(const fw::FolderItem& file);

// Hands a video the book ships (".mov", ".mp4", ".m4v", ".avi", ".wmv") to the desktop's player.
// False for any other file and when the desktop refused it.
bool showBookVideoOnDesktop(const fw::FolderItem& video);

} // namespace media
