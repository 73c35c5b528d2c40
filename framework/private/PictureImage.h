#pragma once

// Inside the platform layer only: the QImage behind a Picture, and the painter state behind a
// Graphics, for the controls and windows that show and draw pictures.

#include "framework/graphics/Picture.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <functional>
#include <optional>

namespace fw {

struct Picture::Impl {
    QImage image;
    // Whether every pixel is opaque, once asked (drawing on the picture forgets it).
    mutable std::optional<bool> opaque;
};

struct Graphics::Impl {
    // Either a painter that a paint event owns, or an image that each drawing opens.
    QPainter* painter = nullptr;
    QImage* image = nullptr;
    int width = 0;
    int height = 0;
    QColor fore = Qt::black;
    int penWidth = 1;
    // The text font, made when text is first measured or drawn: drawing pictures and shapes
    // never touches the font system, so it is safe on any thread.
    std::optional<QFont> textFont;
    QFont& font();
    // Called after each drawing on an image (the ink layer repaints its widget).
    std::function<void()> changed;
};

// The image of a picture (ARGB32 premultiplied).
inline QImage& imageOf(Picture& picture) {
    return picture.impl()->image;
}
inline const QImage& imageOf(const Picture& picture) {
    return picture.impl()->image;
}

// A picture holding the image (converted to ARGB32 premultiplied, in place when no one else
// shares it); nullopt for a null image.
std::optional<Picture> pictureFromImage(QImage image);

// A Graphics drawing on an image, or with a painter a paint event owns.
Graphics graphicsOn(QImage& image, std::function<void()> changed = {});
Graphics graphicsWith(QPainter& painter, int width, int height);

// The font of a control or drawing: a book's font name (see fontFamily), size in pixels, style.
QFont fontFor(const std::string& name, int pixelSize, bool bold, bool italic, bool underline);

} // namespace fw
