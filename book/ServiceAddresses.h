#pragma once

// The built-in web addresses that complete a book's settings: the results service, its backup,
// the publisher's service, the web encyclopedia, the video site and the web search page. The hosts
// are settings of this program; the paths are fixed by the services.

#include <string>
#include <string_view>

namespace book {

inline std::string ResultsServiceHost = "http://scorenet.tesselbooks.example";
inline std::string BackupServiceHost = "http://scorenet2.tesselbooks.example";
inline std::string PublisherServiceHost = "http://www.tesselbooks.example";
inline std::string EncyclopediaHost = "https://en.wikipedia.org";
// The video site: its scheme and host, without a trailing "/". The link editor opens it for the
// author to find a video, takes the video's embed text from the clipboard and keeps it in a video
// page of the book; a book page that names the site is such a video page. The site is recognised
// over http and https alike, whichever of the two the setting names.
inline std::string VideoSiteAddress = "https://www.youtube.com";
// The web search page the link editor opens when the author has typed no web address.
inline std::string WebSearchAddress = "https://duckduckgo.com/";

inline std::string resultsQueryScript() {
    return ResultsServiceHost + "/aspfiles/scorenet_QueryASP.asp";
}
inline std::string resultsAddressCheckScript() {
    return ResultsServiceHost + "/aspfiles/scorenet_Check_Addressx.asp";
}
inline std::string resultsDataFolder() {
    return ResultsServiceHost + "/data/";
}
inline std::string resultsScriptFolder() {
    return ResultsServiceHost + "/aspfiles/";
}
inline std::string backupQueryScript() {
    return BackupServiceHost + "/aspfiles/scorenet_QueryASP.asp";
}
inline std::string backupSubmitScript() {
    return BackupServiceHost + "/aspfiles/scorenet_DropBox.asp";
}
inline std::string publisherDataFolder() {
    return PublisherServiceHost + "/data/";
}
inline std::string publisherScriptFolder() {
    return PublisherServiceHost + "/aspfiles/";
}
inline std::string encyclopediaAddress() {
    return EncyclopediaHost + "/wiki/";
}

// Whether the text names the video site (its address over http or https, case ignored) followed
// by `after`: "" for any mention (a video page), "/" for an embed text or address of the site,
// "/watch" for the address of one of its video pages rather than an embed.
bool namesVideoSite(std::string_view text, std::string_view after = "");

} // namespace book
