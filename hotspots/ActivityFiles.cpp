/*
 * Turns names and package text into the values an activity needs, using nothing but its arguments.
 * A movie name gives a size marker, the marker adjusts the viewer and page sizes, and a page size
 * ends up in the HTML that frames the movie. Both public page builders share one template and
 * differ in body style and frame size. Asset names and the hand-off record are plain string work
 * beside that path.
 */
#include "hotspots/ActivityFiles.h"

#include "framework/text/HtmlText.h"
#include "framework/text/Strings.h"

#include <algorithm>
#include <climits>

namespace hotspots {

namespace {

// The asset name a match at character `at` (its point) gives.
std::string assetAt(std::string_view package, int at) {
    // Positions count from 1, so a match near the start is held at 1. In "A|TREE.BMP|" the point
    // is at 7, the cut starts at 1 and takes 10 characters, "A|TREE.BMP", which becomes "TREE.BMP"
    // and then "TREE.PNG".
    const int start = std::max(1, at - 8);
    // Up to the match's extension; its closing "|" is dropped.
    std::string name = fw::Mid(package, start, at + 4 - start);
    // Repeats until no bar is left, so only the text after the last bar survives.
    for (std::size_t bar = name.find('|'); bar != std::string::npos; bar = name.find('|'))
        name.erase(0, bar + 1);
    const std::string extension = fw::Uppercase(fw::Right(name, 3));
    if (extension == "BMP")
        return fw::Left(name, fw::Len(name) - 3) + "PNG";
    if (extension == "FLC")
        return fw::Left(name, fw::Len(name) - 3) + "QVA";
    return name;
}

int wholeNumber(std::string_view text) {
    // Clamped before narrowing, so a huge number in a name becomes INT_MAX instead of wrapping to
    // an unrelated size.
    return static_cast<int>(std::clamp<int64_t>(fw::ValInt(text), INT_MIN, INT_MAX));
}

} // namespace

std::vector<std::string> packageAssetNames(std::string_view package) {
    std::vector<std::string> names;
    // The result is grouped by pattern, not by place in the text: "A.WAV|B.BMP|" gives "B.PNG"
    // first, then "A.WAV".
    for (const char* pattern : {".BMP|", ".WAV|", ".MID|", ".AVI|", ".FLC|"}) {
        for (int at = fw::InStr(1, package, pattern); at > 0;
             at = fw::InStr(at + 1, package, pattern))
            names.push_back(assetAt(package, at));
    }
    return names;
}

SizeMarker sizeMarker(std::string_view movieName) {
    const std::string name = fw::Uppercase(movieName);
    const std::size_t marker = name.find("TXP_");
    if (marker == std::string::npos)
        return {};
    std::string rest = name.substr(marker + 4);
    // Cutting after the next underscore keeps an X later in the name from counting:
    // "TXP_640_X.SWF" leaves "640_", which has no X and so gives no marker.
    if (const std::size_t underscore = rest.find('_'); underscore != std::string::npos)
        rest.erase(underscore + 1);
    if (rest.find('X') == std::string::npos)
        return {};
    return {wholeNumber(fw::NthField(rest, "X", 1)), wholeNumber(fw::NthField(rest, "X", 2))};
}

FrameSize activityFrameSize(bool projectBook, std::string_view titleID, std::string_view movieName,
                            const SizeMarker& marker) {
    // The published branch returns on every path, so the prefix and marker rules below apply to
    // project books alone.
    if (!projectBook) {
        for (const char* id : {"QB14", "QB7", "WD8", "WD8X"})
            if (fw::EqualsNoCase(titleID, id))
                return {640, 480};
        const std::string first = fw::Uppercase(fw::Left(movieName, 1));
        if (first == "T")
            return {640, 480};
        if (first == "A")
            return {800, 629};
        return {800, 600};
    }
    const std::string prefix = fw::Uppercase(fw::Left(movieName, 2));
    FrameSize size{640, 480};
    if (prefix == "S_")
        size = {320, 240};
    else if (prefix == "L_")
        size = {800, 600};
    else if (prefix == "X_")
        size = {804, 629};
    if (marker.width > 0 && marker.height > 0)
        size = {marker.width, marker.height};
    return size;
}

FrameSize activityPageSize(const FrameSize& viewer, const SizeMarker& marker) {
    // A published book's viewer ignores the marker but its page does not, so the two can differ:
    // viewer 800 x 600 with marker 700 x 500 gives a 700 x 500 page.
    if (marker.width > 0)
        return {marker.width, marker.height};
    return viewer;
}

namespace {

// The frame page with the body's attributes `bodyAttributes` and the frame `width` x `height`.
std::string framePage(const FrameSize& page, std::string_view titleID, std::string_view movieUrl,
                      std::string_view bodyAttributes, const std::string& width,
                      const std::string& height) {
    // The sums are made in long long because a marker side can be as large as INT_MAX. A 640 x 480
    // page asks for a 660 x 580 window.
    const auto number = [](long long n) { return fw::Str(static_cast<int64_t>(n)); };
    return "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"><html><script>"
           "window.resizeTo(" +
           number(page.width + 20LL) + ", " + number(page.height + 100LL) +
           ");</script><head> <meta content=\"text/html; charset=ISO-8859-1\"http-equiv="
           "\"content-type\"><title>" +
           fw::HTMLEscape(titleID) + "</title></head><body" + std::string(bodyAttributes) +
           "><iframe title=\"\" class=\"youtube-player\" type=\"text/html\" width=\"" + width +
           "\" height=\"" + height + "\" src=\"" + fw::HTMLEscape(movieUrl) +
           "\" frameborder=\"0\" allowFullScreen></iframe></body></html>";
}

} // namespace

std::string activityFramePage(const FrameSize& page, std::string_view titleID,
                              std::string_view movieUrl) {
    return framePage(page, titleID, movieUrl, "", fw::Str(static_cast<int64_t>(page.width)),
                     fw::Str(static_cast<int64_t>(page.height)));
}

std::string activityWindowFramePage(const FrameSize& page, std::string_view titleID,
                                    std::string_view movieUrl) {
    return framePage(page, titleID, movieUrl, " style=\"margin:0;overflow:hidden\"", "100vw",
                     "100vh");
}

std::string inPlaceHandOffRecord(int left, int top, int height, int width,
                                 std::string_view package) {
    // Height goes before width: a box at 10, 20 that is 300 wide and 200 high starts
    // "QVRIPS|10|20|200|300|".
    return "QVRIPS|" + fw::Str(left) + "|" + fw::Str(top) + "|" + fw::Str(height) + "|" +
           fw::Str(width) + "|" + std::string(package) + "|";
}

} // namespace hotspots
