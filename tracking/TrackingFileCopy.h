#pragma once

// Back-up and move of the tracking file (File menu items 4 and 5). Both confirm first (the
// "Backup" window), find the tracking file through the saved-folder pointer and ask for a ".tk3"
// place in a save dialog. The back-up copies the file there and changes nothing else; the move
// puts the file there, removes it from its old place only once it is whole at the new one, and
// then points the saved-folder pointer and ModGlobal::TrackFile at it.
//
// The place must not be the tracking file itself (the same file on disk, whatever the path, so
// links count), nor a folder, nor a place that cannot be written. "Done" is said only once the
// file is in place; a copy or move the file system refuses is reported and changes nothing.
// "Action cancelled." is said only when the student cancelled the save dialog: a place that
// cannot take the file (a named pipe, a device, a folder, a link out of its folder or to nothing,
// a read-only file) is named with what it is, and the copy or move the file system refuses with
// its reason when the failed write told it.

namespace tools {
class BookWindowView;
}

namespace tracking {

// Pages.CopyTrackingFile; the confirmation stands over the book window `book` (null: none).
void copyTrackingFile(const tools::BookWindowView* book);

// Pages.MoveTrackingFile; the same.
void moveTrackingFile(const tools::BookWindowView* book);

} // namespace tracking
