#pragma once

// How large a picture the program holds: one rule for every picture it reads or makes (page
// pictures from page files, bulk page-image files and web-hosted copies, the frames bulk pages are
// drawn into, the cover and tool-bar pictures, pictures drawn by code).
//
// A picture is bounded by the memory it takes, not by one side's length, so a tall, narrow page
// (shown scrolled) is as welcome as a square one of the same pixels:
// - at most kMaxPicturePixels pixels: 8192 x 8192, 256 MiB at 4 bytes a pixel, which is more than
//   any screen shows at once and what a page the reader scrolls through may reasonably hold;
// - at most kMaxPictureSide pixels a side: the toolkit's raster drawing stops there (what is
//   drawn into a picture past 32767 pixels from its corner is dropped), so a picture with a
//   longer side could not be drawn into whole, and no window could place it.
// Sizes a book file gives to boxes, records and windows have their own limit, kMaxPixelExtent
// (Geometry.h).

#include <cstdint>
#include <string>

namespace fw {

inline constexpr std::int64_t kMaxPictureSquareSide = 8192;
inline constexpr std::int64_t kMaxPicturePixels = kMaxPictureSquareSide * kMaxPictureSquareSide;
inline constexpr std::int64_t kMaxPictureSide = 32767;

enum class PictureFit {
    Fits,     // the picture may be held
    NoPixels, // a side below 1
    TooLarge, // more pixels than kMaxPicturePixels, or a side past kMaxPictureSide
};

// Whether a picture of `width` x `height` pixels may be held. Any two numbers are judged, however
// large, without overflow.
PictureFit pictureFit(std::int64_t width, std::int64_t height);

// The limits in words, for a message that says a picture is too large: "more pixels than 8192 x
// 8192, or a side longer than 32767 pixels".
std::string pictureLimitsText();

} // namespace fw
