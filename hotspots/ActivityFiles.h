#pragma once

// The texts the activity hot spots read and write: the asset list of a packaged media file, the
// size marker of a Flash movie's name, the activity frame size and the page written around a
// movie, and the record handed to the outside player of an in-place show.

#include <string>
#include <string_view>
#include <vector>

namespace hotspots {

// The files a packaged media file (".kvs") names, to be fetched beside it for a web-hosted book.
// Each of ".BMP|", ".WAV|", ".MID|", ".AVI|", ".FLC|" is searched in that order through the whole
// text, case ignored; a match gives the at most eight characters before it (after the last "|"
// among them), the point and the extension as written, except that BMP becomes "PNG" and FLC
// "QVA". A match within the first eight characters of the text takes the text from its start.
// Every match is listed, duplicates included, in the order found.
std::vector<std::string> packageAssetNames(std::string_view package);

// "TXP_" + width + "X" + height + "_" in a movie's name (case ignored; the first "TXP_" only):
// the page size the movie asks for. Both 0 when the name carries no usable marker.
struct SizeMarker {
    int width = 0;
    int height = 0;
};
SizeMarker sizeMarker(std::string_view movieName);

struct FrameSize {
    int width = 0;
    int height = 0;
};

// The activity viewer's size for a movie. A published book: 640 x 480 for the title IDs QB14,
// QB7, WD8, WD8X or a name beginning "T", else 800 x 600 for "L", 800 x 629 for "A", 800 x 600
// for any other (the marker plays no part). A book opened from a project file: by the first two
// characters "S_" 320 x 240, "M_" 640 x 480, "L_" 800 x 600, "X_" 804 x 629, else 640 x 480; then
// a marker with both sides above 0 replaces it. Letter case is ignored.
FrameSize activityFrameSize(bool projectBook, std::string_view titleID, std::string_view movieName,
                            const SizeMarker& marker);

// The size of the page written around a movie: the marker's when its width is above 0 (whatever
// its height), otherwise the viewer's.
FrameSize activityPageSize(const FrameSize& viewer, const SizeMarker& marker);

// The page written around a movie that has no page of its own: it sizes its window (page size +
// 20 wide, + 100 high), is titled with the book's title ID and frames the movie at the page size.
// The title and the movie's address are escaped, so neither can become markup.
std::string activityFramePage(const FrameSize& page, std::string_view titleID,
                              std::string_view movieUrl);
// The same page as the activity window shows it: no margin and no scroll bars, the movie
// filling the window whatever the page size.
std::string activityWindowFramePage(const FrameSize& page, std::string_view titleID,
                                    std::string_view movieUrl);

// The in-place form of the player hand-off record: "QVRIPS|left|top|height|width|package|".
std::string inPlaceHandOffRecord(int left, int top, int height, int width,
                                 std::string_view package);

} // namespace hotspots
