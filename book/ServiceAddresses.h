#pragma once

// The built-in web addresses that complete a book's settings: the results service, its backup,
// the publisher's service, the web encyclopedia and the video site. The hosts are settings of this
// program; the paths are fixed by the services.

#include <string>

namespace book {

inline std::string ResultsServiceHost = "http://scorenet.tesselbooks.example";
inline std::string BackupServiceHost = "http://scorenet2.tesselbooks.example";
inline std::string PublisherServiceHost = "http://www.tesselbooks.example";
inline std::string EncyclopediaHost = "https://en.wikipedia.org";
// The video site whose address marks a book page as a video page (the link editor's video pages
// embed its player); found anywhere in the page, case ignored.
inline std::string VideoSiteAddress = "www.youtube.com";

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

} // namespace book
