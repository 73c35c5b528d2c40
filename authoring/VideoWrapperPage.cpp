#include "authoring/VideoWrapperPage.h"

#include "framework/text/Strings.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace authoring {

namespace {

// The value between the first and second double quote after the attribute name `name` (case
// ignored), when at least `quotes` double quotes follow the name; nothing otherwise.
std::optional<std::string> quotedValueAfter(std::string_view embed, std::string_view name,
                                            int quotes) {
    const int at = fw::InStr(embed, name);
    if (at == 0)
        return std::nullopt;
    // From the name's second character on, as the size rule has always read it.
    const std::string rest = fw::Mid(embed, at + 1);
    std::size_t quote[4] = {};
    std::size_t from = 0;
    for (int q = 0; q < quotes; ++q) {
        quote[q] = rest.find('"', from);
        if (quote[q] == std::string::npos)
            return std::nullopt;
        from = quote[q] + 1;
    }
    return rest.substr(quote[0] + 1, quote[1] - quote[0] - 1);
}

int sideFrom(const std::optional<std::string>& value, int allowance) {
    if (!value)
        return 0;
    const std::int64_t pixels = std::clamp<std::int64_t>(fw::ValInt(*value), 0, kLargestEmbedSide);
    return static_cast<int>(pixels) + allowance;
}

} // namespace

EmbedWindowSize embedWindowSize(std::string_view embed) {
    return {sideFrom(quotedValueAfter(embed, "width=", 2), 20),
            sideFrom(quotedValueAfter(embed, "height=", 4), 220)};
}

std::string videoWrapperPage(std::string_view embed) {
    const EmbedWindowSize size = embedWindowSize(embed);
    return "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"><html><script>"
           "window.resizeTo(" +
           fw::Str(size.width) + ", " + fw::Str(size.height) +
           ");</script><head> <meta content=\"text/html; charset=ISO-8859-1\"http-equiv="
           "\"content-type\"><title>YouTube</title></head><body>" +
           std::string(embed) + "</body></html>";
}

std::string firstFreeVideoPageName(const std::function<bool(const std::string& name)>& taken) {
    for (int n = 1; n <= kMostVideoPages; ++n) {
        std::string name = "yt" + fw::Str(n) + ".htm";
        if (!taken(name))
            return name;
    }
    return "";
}

} // namespace authoring
