// What the activity hot spots read from names and files: the assets a packaged media file names,
// the size marker of a movie's name, the frame sizes, and the page written around a movie. The
// input is the package's text, a line end, the movie's name, a line end and the book's title ID.

#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "hotspots/ActivityFiles.h"

#include <algorithm>

namespace {

size_t countOf(std::string_view text, char c) {
    return size_t(std::count(text.begin(), text.end(), c));
}

} // namespace

FUZZ_TARGET(activity_files) {
    const auto parts = fuzz::cutInput(input, '\n', 3);
    const std::string_view package = parts[0], movie = parts[1], titleID = parts[2];
    std::vector<std::string> assets;
    hotspots::SizeMarker marker;
    fuzz::withBoundedAllocations(input.size(), [&] {
        assets = hotspots::packageAssetNames(package);
        marker = hotspots::sizeMarker(movie);
    });
    // Each asset: at most eight characters, the point and one of the five extensions.
    FUZZ_CHECK(assets.size() <= package.size() / 5);
    for (const std::string& asset : assets) {
        FUZZ_CHECK(asset.size() >= 4 && asset[asset.size() - 4] == '.');
        FUZZ_CHECK(asset.find('|') == std::string::npos);
    }

    // The page around the movie: the title and the address never become markup.
    for (const bool projectBook : {false, true}) {
        const auto viewer = hotspots::activityFrameSize(projectBook, titleID, movie, marker);
        FUZZ_CHECK(viewer.width > 0 && viewer.height > 0);
        const auto size = hotspots::activityPageSize(viewer, marker);
        const std::string page = hotspots::activityFramePage(size, titleID, movie);
        const std::string markup = hotspots::activityFramePage(size, "x", "x");
        for (const char special : {'<', '>', '"'})
            FUZZ_CHECK(countOf(page, special) == countOf(markup, special));
    }
}
