#pragma once

// Pictures and drawing on them. A Picture is a 32-bit ARGB image; Graphics draws on one
// (pictures, rectangles, lines, text) without antialiasing, as the page overlays expect. The
// canvas ink layer is a Picture drawn over the backdrop. Wraps QImage and QPainter.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

struct Color {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 255;
    static constexpr Color rgb(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return Color{r, g, b, a};
    }
    bool operator==(const Color&) const = default;
};

// The rectangle shape of the hot-spot outlines, drawn centred on a point. Opacities run from 0
// (invisible) to 100 (solid); a fill opacity of 10 gives alpha 26.
struct RectShape {
    int width = 0;
    int height = 0;
    Color borderColor = Color::rgb(0, 0, 0);
    Color fillColor = Color::rgb(255, 255, 255);
    int borderOpacity = 100;
    int fillOpacity = 100;
    int borderWidth = 1;
};

class Graphics;

class Picture {
public:
    // A blank picture (every pixel transparent); sizes below 1 become 1, and sizes past
    // kMaxSide are refused (nullopt).
    static std::optional<Picture> create(int width, int height);
    // A PNG picture from a file or from bytes, whatever the file's extension (".pag" pages);
    // nullopt for missing files, other formats and damaged data.
    static std::optional<Picture> fromPngFile(const std::string& path);
    static std::optional<Picture> fromPngBytes(std::string_view bytes);

    static constexpr int kMaxSide = 16384;

    Picture(const Picture& other);
    Picture& operator=(const Picture& other);
    Picture(Picture&&) noexcept;
    Picture& operator=(Picture&&) noexcept;
    ~Picture();

    int width() const;
    int height() const;
    // The pixel at (x, y), or a transparent black outside the picture.
    Color pixel(int x, int y) const;

    // Drawing on this picture; the Graphics must not outlive it.
    Graphics graphics();

    // The picture as PNG bytes; written to a file as a whole (false when that failed).
    std::string pngBytes() const;
    bool savePng(const std::string& path) const;

    // Inside the platform layer (PictureImage.h): the image behind the picture.
    struct Impl;
    explicit Picture(std::unique_ptr<Impl> impl);
    Impl& impl() { return *impl_; }
    const Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

class Graphics {
public:
    explicit Graphics(Picture& picture) : picture_(&picture) {}

    // Pen and brush colour of the following operations; pen width for outlines and lines.
    void setForeColor(Color color) { foreColor_ = color; }
    Color foreColor() const { return foreColor_; }
    void setPenWidth(int width) { penWidth_ = width < 1 ? 1 : width; }
    // Font of drawString/textWidth: a family ("Liberation Sans"), a size in pixels, bold.
    void setFont(std::string family, int pixelSize, bool bold = false);

    // The whole picture with its top-left corner at (x, y).
    void drawPicture(const Picture& source, int x, int y);
    // The source rectangle (sx, sy, sw, sh) scaled into the destination (x, y, w, h).
    void drawPicture(const Picture& source, int x, int y, int w, int h, int sx, int sy, int sw,
                     int sh);
    // An outline whose outer edge is the rectangle; a filled rectangle; clearing to
    // transparent.
    void drawRect(int x, int y, int width, int height);
    void fillRect(int x, int y, int width, int height);
    void clearRect(int x, int y, int width, int height);
    void clear();
    void drawLine(int x1, int y1, int x2, int y2);
    // A rectangle shape centred on (cx, cy): fill first, then the border inside the shape.
    void drawObject(const RectShape& shape, int cx, int cy);
    // Text with its baseline starting at (x, y) in the current font and fore colour.
    void drawString(std::string_view text, int x, int y);
    int textWidth(std::string_view text) const;
    int textHeight() const;

private:
    Picture* picture_;
    Color foreColor_ = Color::rgb(0, 0, 0);
    int penWidth_ = 1;
    std::string fontFamily_ = "Liberation Sans";
    int fontPixelSize_ = 12;
    bool fontBold_ = false;
};

} // namespace fw
