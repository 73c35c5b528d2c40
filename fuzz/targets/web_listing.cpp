// A web folder's listing page, from which the download window takes the files to fetch.

#include "book/WebFolderDownload.h"
#include "framework/text/Strings.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

#include <set>

FUZZ_TARGET(web_listing) {
    const std::string folder = "http://books.example.org/course/Book/";
    const std::string kinds = "pag;DAT;png";
    std::vector<std::string> files;
    fuzz::withBoundedAllocations(
        input.size(), [&] { files = book::listedFiles(std::string(input), folder, kinds); });
    std::set<std::string> seen;
    for (const std::string& file : files) {
        // Directly below the folder, a wanted kind, no query or fragment, each once.
        FUZZ_CHECK(file.starts_with(folder) && file.size() > folder.size());
        FUZZ_CHECK(file.find('/', folder.size()) == std::string::npos);
        FUZZ_CHECK(file.find_first_of("?#") == std::string::npos);
        FUZZ_CHECK(fw::EndsWithNoCase(file, ".pag") || fw::EndsWithNoCase(file, ".dat") ||
                   fw::EndsWithNoCase(file, ".png"));
        FUZZ_CHECK(seen.insert(file).second);
    }
}
