#pragma once

// Hands addresses to the desktop's URL opener (the user's browser or mail program). Wraps
// QDesktopServices::openUrl.
//
// Only these are handed on: http and https addresses with a host, mailto addresses, and file
// URLs (or absolute paths) of files the program generated itself (files registered with
// registerGeneratedFile() and files inside the program's Temporary folder) or that lie in the
// open local book's own folder (setBookFolder()). Everything else (javascript:, other file URLs,
// custom schemes, empty text) is refused and reported to the caller. An address without a
// scheme ("www.x.com") is taken as http.

#include "framework/services/Services.h"

#include <optional>
#include <string>

namespace fw {

class DesktopUrlOpener : public UrlOpener {
public:
    // Opens the address; false when it is refused or the desktop could not open it.
    bool showUrl(const std::string& url) override;

    // The address as it would be handed on, or nothing when it is refused.
    static std::optional<std::string> acceptedUrl(const std::string& url);

    // Marks a file the program wrote (a report page) as one show-URL may open.
    static void registerGeneratedFile(const std::string& path);
    // The folder of the open book when it is a local book, whose files show-URL may open (its
    // help page); "" for none. A web-hosted book's folder holds what the network put there and
    // is never set.
    static void setBookFolder(const std::string& folder);
};

// Hands a video a book ships to the desktop's player: an existing file whose name ends ".mov",
// ".mp4", ".m4v", ".avi" or ".wmv" (any letter case), registered as one show-URL may open and
// handed to it. False, handing nothing on, for any other file, and when the desktop refused it.
bool OpenBookVideo(const std::string& path);

// Opens a page the program has just written (a report, a study guide) in the user's browser:
// registers it as generated and hands its file URL to the show-URL service. This is the Linux
// form of the old command that opened a page in a named browser: no shell, no waiting.
bool OpenGeneratedPage(const std::string& path);

} // namespace fw
