#pragma once

// The video page the link editor writes for a video-site clip: a one-line HTML page in the book
// folder ("yt" + a number + ".htm") that holds the embed text the author copied on the site and
// a script that sizes the browser window to the player. The hot-spot action of the page opens it.
// Pure functions of the embed text; the editor writes the page (Windows-1252) and names it.

#include <functional>
#include <string>
#include <string_view>

namespace authoring {

// The browser window's size for an embed: the first "width=" value in double quotes plus 20
// and the first "height=" value plus 220 (case ignored). Each value is the leading number of the
// text between the first and second double quote after its attribute name, whole pixels between
// 0 and kLargestEmbedSide. The width needs two double quotes after "width=", the height four
// after "height="; without them (or without the attribute) the side is 0.
struct EmbedWindowSize {
    int width = 0;
    int height = 0;
};
inline constexpr int kLargestEmbedSide = 10000;
EmbedWindowSize embedWindowSize(std::string_view embed);

// The whole page for an embed text, which goes in as it stands (it is the player's markup).
std::string videoWrapperPage(std::string_view embed);

// "yt" + n + ".htm" for the smallest n from 1 up that `taken` does not report; empty when every
// one up to kMostVideoPages is taken.
inline constexpr int kMostVideoPages = 100000;
std::string firstFreeVideoPageName(const std::function<bool(const std::string& name)>& taken);

} // namespace authoring
