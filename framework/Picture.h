#pragma once

// A picture in memory (backdrops, the canvas ink layer, pictures drawn by code), and the drawing
// surface of pictures, canvases and window paints. Wraps QImage and QPainter.

#include "framework/Geometry.h"

#include <memory>
#include <string>

namespace fw {

class Graphics;

class Picture {
public:
    // A null picture.
    Picture();
    // A transparent picture of that size.
    Picture(int width, int height);
    Picture(const Picture& other);
    Picture& operator=(const Picture& other);
    ~Picture();

    // Reads a picture file (PNG, JPEG, GIF, BMP); a null picture when it cannot.
    static Picture load(const std::string& path);
    bool save(const std::string& path) const;

    bool isNull() const;
    int width() const;
    int height() const;
    Color pixel(int x, int y) const;
    // Draws on the picture.
    Graphics graphics();

    struct Impl;
    Impl* impl() const { return impl_.get(); }

private:
    std::unique_ptr<Impl> impl_;
};

// Drawing with the book-reader's graphics model: a fore colour, a pen width, a text font; shapes,
// text and pictures. Coordinates are in pixels of the surface.
class Graphics {
public:
    ~Graphics();
    Graphics(Graphics&&) noexcept;
    Graphics& operator=(Graphics&&) noexcept;

    int width() const;
    int height() const;
    void setForeColor(Color c);
    Color foreColor() const;
    void setPenWidth(int w);
    void setTextFont(const std::string& name);
    void setTextSize(int pixels);
    void setBold(bool on);

    void drawLine(int x1, int y1, int x2, int y2);
    void drawRect(int x, int y, int w, int h);
    void fillRect(int x, int y, int w, int h);
    void drawOval(int x, int y, int w, int h);
    void fillOval(int x, int y, int w, int h);
    // Baseline at y.
    void drawString(const std::string& text, int x, int y);
    int stringWidth(const std::string& text) const;
    void drawPicture(const Picture& picture, int x, int y);
    // Back to transparent (pictures, the ink layer) in that rectangle.
    void clearRect(int x, int y, int w, int h);

    struct Impl;
    explicit Graphics(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace fw
