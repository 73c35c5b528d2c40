#pragma once

// Plain value types of the layer's API: points, rectangles and colours in pixels.

#include <cstdint>
#include <optional>
#include <string>

namespace fw {

// The largest extent, in pixels, of a size or place a book file gives a window, a box or a
// record: a side of a window, a control or an in-place box, and a place on a page. It is more
// than the largest screens show (7680 x 4320), so a window or a box past it could never be seen
// whole, while what such a box shows at most (a web box's engine, a video) stays within a few
// hundred megabytes. A size or place a book file gives past it is refused, with a message that
// says so. Pictures have a rule of their own, bounded by their memory (PictureSize.h): a page
// larger than a window is shown scrolled.
inline constexpr int kMaxPixelExtent = 8192;

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool contains(Point p) const {
        return p.x >= left && p.y >= top && p.x < left + width && p.y < top + height;
    }
    bool operator==(const Rect&) const = default;
};

struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    // 255 is opaque; drawing on pictures and the ink layer honours it, window and control
    // colours ignore it.
    std::uint8_t alpha = 255;

    // Components outside 0..255 are clamped.
    static constexpr Color rgb(int r, int g, int b, int a = 255) {
        return Color{clamp8(r), clamp8(g), clamp8(b), clamp8(a)};
    }
    // 0xRRGGBB.
    static Color fromHex(std::uint32_t rrggbb);
    std::uint32_t hex() const {
        return (std::uint32_t(red) << 16) | (std::uint32_t(green) << 8) | blue;
    }
    bool operator==(const Color&) const = default;

private:
    static constexpr std::uint8_t clamp8(int v) {
        return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
    }
};

// Reads the colour notations books and settings use: "&hRRGGBB", "&cRRGGBB", "#RRGGBB",
// "RGB(r, g, b)", a decimal 0xRRGGBB value, and the common colour names ("black", "white",
// "red", ...). Blanks around the value are ignored. Anything else yields nothing.
std::optional<Color> parseColor(const std::string& text);

} // namespace fw
