#pragma once

// Inside the platform layer only: the QImage behind a Picture, for the canvas and image well
// controls that show pictures.

#include "framework/Picture.h"

#include <QImage>

namespace fw {

struct Picture::Impl {
    QImage image;
};

// The image of a picture (ARGB32 premultiplied).
inline QImage& imageOf(Picture& picture) {
    return picture.impl().image;
}
inline const QImage& imageOf(const Picture& picture) {
    return picture.impl().image;
}

// A picture holding a copy of the image (converted to ARGB32 premultiplied); nullopt for a null
// image.
std::optional<Picture> pictureFromImage(const QImage& image);

} // namespace fw
