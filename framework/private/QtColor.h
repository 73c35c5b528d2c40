#pragma once

// A layer colour as Qt's, alpha included.

#include "framework/graphics/Geometry.h"

#include <QColor>

namespace fw::detail {

inline QColor toQColor(Color c) {
    return QColor(c.red, c.green, c.blue, c.alpha);
}

} // namespace fw::detail
