#include "media/InPlaceWebBox.h"

#include "book/OverlayPlacement.h"

#include "framework/Strings.h"

#include <algorithm>

namespace media {

InPlaceWebPlacement placeInPlaceWebBox(const fw::Rect& box, int fixRes, fw::Point pageOrigin,
                                       int buttonbarBottom) {
    const double s = fixRes;
    const auto whole = [](double value) { return book::wholePixels(value); };
    const auto size = [](int value) { return std::max(value, 0); };
    InPlaceWebPlacement place;
    place.frame = {whole(box.left * s + pageOrigin.x), whole(box.top * s + pageOrigin.y),
                   size(whole(box.width * s)), size(whole(box.height * s))};
    place.viewer = {whole(place.frame.left + s), whole(place.frame.top + s),
                    size(whole(box.width * s - 20 * s)), size(whole(box.height * s - 2 * s))};
    place.offPage = place.frame.top < buttonbarBottom;
    return place;
}

bool isWebBoxAddress(std::string_view address) {
    const std::string text = fw::Trim(address);
    if (fw::StartsWithNoCase(text, "http://") || fw::StartsWithNoCase(text, "https://"))
        return true;
    // No scheme at all ("www.example.org/box"): the viewer takes it as http.
    const std::size_t colon = text.find(':');
    const std::size_t slash = text.find('/');
    return !text.empty() &&
           (colon == std::string::npos || (slash != std::string::npos && slash < colon));
}

} // namespace media
