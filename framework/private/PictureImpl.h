#pragma once

// The Qt side of Picture and Graphics, for the layer's own widgets.

#include "framework/Picture.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <functional>

namespace fw {

struct Picture::Impl {
    QImage image;
};

struct Graphics::Impl {
    // Either a painter that a paint event owns, or an image that each drawing opens.
    QPainter* painter = nullptr;
    QImage* image = nullptr;
    int width = 0;
    int height = 0;
    QColor fore = Qt::black;
    int penWidth = 1;
    QFont font;
    // Called after each drawing (the ink layer repaints its widget).
    std::function<void()> changed;
};

// A Graphics drawing on an image, or with a painter a paint event owns.
Graphics graphicsOn(QImage& image, std::function<void()> changed = {});
Graphics graphicsWith(QPainter& painter, int width, int height);

QFont fontFor(const std::string& name, int pixelSize, bool bold, bool italic, bool underline);

} // namespace fw
