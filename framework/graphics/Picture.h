#pragma once

// Pictures and drawing. A Picture is a 32-bit ARGB image (page images, backdrops, the canvas ink
// layer, pictures drawn by code). Graphics draws, without antialiasing as the page overlays
// expect, on a picture or on a window or canvas while it paints. Wraps QImage and QPainter.
//
// Threads: pictures may be made, decoded from PNG, copied and drawn into (pictures and shapes) on
// any thread, so pages can be read ahead of the reader; a picture is used by one thread at a
// time and handed over whole. Text (drawString, textWidth) and everything shown on screen stay on
// the user-interface thread.

#include "framework/graphics/Geometry.h"
#include "framework/graphics/PictureSize.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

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
    // A null picture (no pixels): what a control shows when it has no backdrop.
    Picture();
    // A blank picture (every pixel transparent); sizes below 1 become 1, and a size the picture
    // rule refuses (pictureFit, PictureSize.h) gives none.
    static std::optional<Picture> create(int width, int height);
    // A PNG picture from a file or from bytes, whatever the file's extension (".pag" pages);
    // nullopt for missing files, other formats and damaged data, for a picture the picture rule
    // refuses, and for a file whose picture would take more than `maxBytes` (4 bytes a pixel; 0:
    // no bound but the rule's), both refused from its header before anything is decoded.
    static std::optional<Picture> fromPngFile(const std::string& path, std::size_t maxBytes = 0);
    static std::optional<Picture> fromPngBytes(std::string_view bytes);

    // The memory a picture of this size holds: 4 bytes a pixel.
    static std::size_t bytesFor(int width, int height) {
        return static_cast<std::size_t>(std::max(width, 0)) *
               static_cast<std::size_t>(std::max(height, 0)) * 4u;
    }

    // The size the header at the start of PNG bytes gives, whatever the picture rule says of it:
    // none for bytes that do not start with a whole, intact PNG header (the signature, then the
    // header chunk with its CRC), or whose width or height is 0 or past the format's 2^31 - 1.
    static std::optional<Size> pngHeaderSize(std::string_view bytes);

    // The size a PNG file's header gives, read without decoding anything: none for a missing
    // file or one that is not a regular file, a file without a sound header (pngHeaderSize), and
    // a size the picture rule refuses. A file whose header is sound may still fail to decode.
    static std::optional<Size> pngSize(const std::string& path);

    // Why a file gives no picture: it is missing, not a regular file, a picture the picture rule
    // refuses as too large (its header says so), or no readable PNG (damaged, truncated, another
    // format). None when it reads.
    enum class FileProblem { None, Missing, NotAFile, TooLarge, Damaged };
    static FileProblem pngFileProblem(const std::string& path);

    Picture(const Picture& other);
    Picture& operator=(const Picture& other);
    Picture(Picture&&) noexcept;
    Picture& operator=(Picture&&) noexcept;
    ~Picture();

    bool isNull() const;
    int width() const;
    int height() const;
    // The pixel at (x, y), or a transparent black outside the picture.
    Color pixel(int x, int y) const;
    // Whether every pixel is fully opaque (false for a null picture). Worked out once, then
    // remembered until something draws on the picture; an opaque picture is shown as a plain
    // copy of its pixels.
    bool isOpaque() const;

    // Drawing on this picture; the Graphics must not outlive it.
    Graphics graphics();

    // The picture as PNG bytes; written to a file as a whole (false when that failed).
    std::string pngBytes() const;
    bool savePng(const std::string& path) const;

    // Inside the platform layer (private/PictureImage.h): the image behind the picture.
    struct Impl;
    explicit Picture(std::unique_ptr<Impl> impl);
    Impl* impl() const { return impl_.get(); }

private:
    std::unique_ptr<Impl> impl_;
};

// Drawing with the book-reader's graphics model: a fore colour, a pen width, a text font;
// shapes, text and pictures. Coordinates are in pixels of the surface.
class Graphics {
public:
    // Drawing on a picture, which must outlive the Graphics.
    explicit Graphics(Picture& picture);
    ~Graphics();
    Graphics(Graphics&&) noexcept;
    Graphics& operator=(Graphics&&) noexcept;

    int width() const;
    int height() const;

    // Pen and brush colour of the following operations; pen width for outlines and lines.
    void setForeColor(Color color);
    Color foreColor() const;
    void setPenWidth(int width);
    // Font of drawString/textWidth: a family ("Liberation Sans", or a book's name such as
    // "Arial" or "System"), a size in pixels, bold.
    void setFont(const std::string& family, int pixelSize, bool bold = false);
    void setTextFont(const std::string& name);
    void setTextSize(int pixels);
    void setBold(bool on);

    // The whole picture with its top-left corner at (x, y).
    void drawPicture(const Picture& source, int x, int y);
    // The source rectangle (sx, sy, sw, sh) scaled into the destination (x, y, w, h).
    void drawPicture(const Picture& source, int x, int y, int w, int h, int sx, int sy, int sw,
                     int sh);
    // An outline whose outer edge is the rectangle, as many pixels thick as the pen; a filled
    // rectangle; clearing to transparent.
    void drawRect(int x, int y, int width, int height);
    void fillRect(int x, int y, int width, int height);
    void clearRect(int x, int y, int width, int height);
    void clear();
    void drawLine(int x1, int y1, int x2, int y2);
    void drawOval(int x, int y, int width, int height);
    void fillOval(int x, int y, int width, int height);
    // A rectangle shape centred on (cx, cy): fill first, then the border inside the shape.
    void drawObject(const RectShape& shape, int cx, int cy);
    // Text with its baseline starting at (x, y) in the current font and fore colour.
    void drawString(std::string_view text, int x, int y);
    int textWidth(std::string_view text) const;
    int stringWidth(std::string_view text) const { return textWidth(text); }
    int textHeight() const;

    struct Impl;
    explicit Graphics(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace fw
